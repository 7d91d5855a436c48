// Video and web page.
#include "tests/display/evaluation_fixture.h"

#include "display/video_panel.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/sanitizer.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

TEST_F(EvaluationTest, VideoNeedsAnExistingFile) {
    EXPECT_EQ(run("Video File clips\\intro.mp4"), 15);
    EXPECT_EQ(run("Video Visible 1"), 15);
    EXPECT_TRUE(model->VideoPanel->isHidden());
    EXPECT_EQ(run("Video X 40"), 0);
    EXPECT_EQ(run("Video Y 30"), 0);
    EXPECT_EQ(run("Video Width 320"), 0);
    EXPECT_EQ(run("Video Height 200"), 0);
    EXPECT_EQ(model->VideoPanel->geometry(), QRect(40, 30, 320, 200));
    EXPECT_FALSE(model->videoAutoSize());
    EXPECT_EQ(run("Video Stretch 0"), 0);
    EXPECT_TRUE(model->videoAutoSize());
}

TEST_F(EvaluationTest, VideoFileThatExistsIsOpenedAndShown) {
    writeFile("clips/intro.mp4", QByteArray(64, 'x'));
    EXPECT_EQ(run("Video File clips/intro.mp4"), 0);
    EXPECT_EQ(model->MediaPlayer->source(), QUrl::fromLocalFile(path("clips/intro.mp4")));
    EXPECT_EQ(run("Video Visible 1"), 0);
    EXPECT_TRUE(model->VideoPanel->isVisibleTo(surface.get()));
    EXPECT_TRUE(model->videoNotify());
    EXPECT_EQ(run("Video Visible 0"), 0);
    EXPECT_TRUE(model->VideoPanel->isHidden());
    EXPECT_EQ(run("Client Clear"), 0);
    EXPECT_TRUE(model->videoNotify());
}

namespace {
// Processes events until pred holds or timeoutMs passed.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return pred();
}
} // namespace

// A file that is no video: the player cannot open it. No command waits on
// the player, before it has found out (while the file loads) or after, and
// the player never plays it. Then a good video opens and plays as usual.
TEST_F(EvaluationTest, VideoThatIsNoVideoNeverBlocks) {
    writeFile("clips/notes.mp4", "This is a text file, not a video.\r\n");
    QMediaPlayer* player = model->mediaPlayer();
    QElapsedTimer clock;
    qint64 longest = 0;
    const auto timed = [&](const QString& line, int code = 0) {
        clock.start();
        EXPECT_EQ(run(line), code) << line.toStdString();
        longest = std::max(longest, clock.elapsed());
    };
    timed("Video File clips/notes.mp4");
    timed("Video Play"); // while the file loads
    timed("Video Visible 1");
    ASSERT_TRUE(waitUntil([&] { return player->mediaStatus() == QMediaPlayer::InvalidMedia; }));
    EXPECT_NE(player->playbackState(), QMediaPlayer::PlayingState);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 30; ++i) {
        for (const char* line : {"Video Stop", "Video Play", "Video Visible 1", "Video Pause", "Video Visible 0"})
            timed(line);
        timed("Video File clips/notes.mp4", 15); // known now: no video
    }
    std::printf("150 video commands on media that is no video in %lld ms, longest %lld ms\n",
                static_cast<long long>(total.elapsed()), static_cast<long long>(longest));
    EXPECT_LT(longest, 100);
    EXPECT_NE(player->playbackState(), QMediaPlayer::PlayingState);

    writeFile("clips/good.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    EXPECT_EQ(run("Video File clips/good.avi"), 0);
    EXPECT_EQ(run("Video Play"), 0);
    EXPECT_TRUE(waitUntil([&] { return !model->VideoPanel->currentFrame().isNull(); }));
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
}

// A file that is no video, then at once a good one (as the lines of one
// design run): the player's late reports on the first file do not keep the
// second from playing, and the model tells the error of the file it has
// open only.
TEST_F(EvaluationTest, AVideoRightAfterAFileThatIsNoVideoPlays) {
    writeFile("clips/notes.avi", "This is a text file, not a video.\r\n");
    writeFile("clips/good.avi", vistrel::test::mjpegAvi(64, 48, 50, 25, {Qt::red}));
    QMediaPlayer* player = model->mediaPlayer();
    EXPECT_EQ(run("Video File clips/notes.avi"), 0);
    EXPECT_EQ(run("Video Visible 1"), 0);
    // Until the player calls it invalid, no longer: its later reports may
    // still be to come.
    QElapsedTimer clock;
    clock.start();
    while (player->mediaStatus() != QMediaPlayer::InvalidMedia && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
    ASSERT_EQ(player->mediaStatus(), QMediaPlayer::InvalidMedia);
    EXPECT_FALSE(model->videoError().isEmpty());
    for (const char* line : {"Video File clips/good.avi", "Video Visible 1"})
        EXPECT_EQ(run(QString::fromLatin1(line)), 0) << line;
    EXPECT_TRUE(model->videoError().isEmpty());
    EXPECT_TRUE(waitUntil([&] {
        return !model->VideoPanel->currentFrame().isNull() && qRed(model->VideoPanel->currentFrame().pixel(32, 24)) > 200;
    }, 5000));
    EXPECT_TRUE(model->videoError().isEmpty()) << model->videoError().toStdString();
}

// A good video plays, also when asked to before it has loaded; stop, pause
// and the panel's visibility work on it as on the player itself.
TEST_F(EvaluationTest, GoodVideoPlaysStopsAndPauses) {
    writeFile("clips/good.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red, Qt::blue}));
    QMediaPlayer* player = model->mediaPlayer();
    EXPECT_EQ(run("Video File clips/good.avi"), 0);
    EXPECT_EQ(run("Video Visible 1"), 0); // at once, while the file loads
    ASSERT_TRUE(waitUntil([&] { return !model->VideoPanel->currentFrame().isNull(); }));
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    const QRgb first = model->VideoPanel->currentFrame().pixel(32, 24);
    EXPECT_GT(qRed(first), 200);
    EXPECT_EQ(run("Video Pause"), 0);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    EXPECT_EQ(run("Video Play"), 0);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_EQ(run("Video Stop"), 0);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(run("Video Visible 1"), 0);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_EQ(run("Video Visible 0"), 0);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_TRUE(model->VideoPanel->isHidden());

    // Asked to play and stopped again before it has loaded: it does not start.
    writeFile("clips/other.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::green}));
    EXPECT_EQ(run("Video File clips/other.avi"), 0);
    EXPECT_EQ(run("Video Play"), 0);
    EXPECT_EQ(run("Video Stop"), 0);
    ASSERT_TRUE(waitUntil([&] { return player->mediaStatus() == QMediaPlayer::LoadedMedia; }));
    QTest::qWait(100);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
}

// "Video File" opens the file anew when it was rewritten since it was last
// opened under the same name: a broken clip that the operator replaced plays,
// and a replaced clip shows its new pictures, not those of the old file.
TEST_F(EvaluationTest, VideoFileRewrittenUnderTheSameNameIsOpenedAnew) {
    QMediaPlayer* player = model->mediaPlayer();
    const auto centre = [&] { return model->VideoPanel->currentFrame().pixel(32, 24); };

    writeFile("clips/ad.avi", "not a video yet\r\n");
    EXPECT_EQ(run("Video File clips/ad.avi"), 0);
    ASSERT_TRUE(waitUntil([&] { return player->mediaStatus() == QMediaPlayer::InvalidMedia; }));
    EXPECT_EQ(run("Video File clips/ad.avi"), 15); // unchanged: still no video

    writeFile("clips/ad.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    EXPECT_EQ(run("Video File clips/ad.avi"), 0);
    EXPECT_EQ(run("Video Visible 1"), 0);
    ASSERT_TRUE(waitUntil([&] { return !model->VideoPanel->currentFrame().isNull() && qRed(centre()) > 200; }));
    EXPECT_EQ(run("Video Visible 0"), 0);

    // Copied over with a new clip: a new file under the same name.
    ASSERT_TRUE(QFile::remove(path("clips/ad.avi")));
    writeFile("clips/ad.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::blue}));
    EXPECT_EQ(run("Video File clips/ad.avi"), 0);
    EXPECT_EQ(run("Video Visible 1"), 0);
    EXPECT_TRUE(waitUntil([&] { return qBlue(centre()) > 200 && qRed(centre()) < 60; }));
}

// "Video Stretch 1" gives the panel the size of the open clip's picture. A
// design runs it right after "Video File", while the clip still loads: the
// panel then takes the clip's size once its first picture arrives (not the
// size a clip opened before had), unless a later size command says
// otherwise.
TEST_F(EvaluationTest, VideoStretchTakesTheSizeOfTheClipJustOpened) {
    writeFile("clips/big.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    writeFile("clips/small.avi", vistrel::test::mjpegAvi(32, 24, 100, 10, {Qt::blue}));
    TVideoPanel* panel = model->VideoPanel;
    const auto redFrame = [&] {
        const QImage frame = panel->currentFrame();
        if (frame.isNull())
            return false;
        const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
        return qRed(centre) > 200 && qBlue(centre) < 60;
    };
    for (const char* line : {"Video Width 300", "Video Height 200", "Video File clips/big.avi", "Video Stretch 1",
                             "Video Visible 1"})
        ASSERT_EQ(run(line), 0) << line;
    EXPECT_TRUE(waitUntil([&] { return panel->size() == QSize(64, 48); }));

    for (const char* line : {"Video File clips/small.avi", "Video Stretch 1", "Video Visible 1"})
        ASSERT_EQ(run(line), 0) << line;
    EXPECT_TRUE(waitUntil([&] { return panel->size() == QSize(32, 24); }));

    // A size given after the stretch holds, also when the picture comes later.
    for (const char* line : {"Video File clips/big.avi", "Video Stretch 1", "Video Width 120", "Video Height 90",
                             "Video Visible 1"})
        ASSERT_EQ(run(line), 0) << line;
    ASSERT_TRUE(waitUntil(redFrame));
    QTest::qWait(150);
    EXPECT_EQ(panel->size(), QSize(120, 90));
}

TEST_F(EvaluationTest, WebpageWithoutBrowserKeepsItsValues) {
    EXPECT_EQ(run("Webpage File www.example.com/scores"), 0);
    EXPECT_EQ(model->webState().address.host(), "www.example.com");
    EXPECT_TRUE(model->webState().fill);
    EXPECT_EQ(run("Webpage X 10"), 0);
    EXPECT_FALSE(model->webState().fill);
    EXPECT_EQ(model->webState().bounds, QRect(10, 0, 800, 600));
    EXPECT_EQ(run("Webpage Width 200"), 0);
    EXPECT_EQ(run("Webpage Height 100"), 0);
    EXPECT_EQ(model->webState().bounds, QRect(10, 0, 200, 100));
    EXPECT_EQ(run("Webpage Visible 1"), 0);
    EXPECT_TRUE(model->webState().visible);
    EXPECT_FALSE(model->hasWebBrowser());
    EXPECT_EQ(model->webBrowser(), nullptr);
    EXPECT_EQ(run("Webpage Stretch 1"), 0);
    EXPECT_EQ(model->webState().bounds, QRect(0, 0, 800, 600));
    EXPECT_EQ(run("Client Clear"), 0);
    EXPECT_FALSE(model->webState().visible);
}

TEST_F(EvaluationTest, WebBrowserIsCreatedOnFirstUseFillingTheFormAndSilent) {
#ifdef VISTREL_ASAN
    // The browser engine's own code deletes with mismatched sizes, which
    // AddressSanitizer stops at; this test runs in the normal build.
    GTEST_SKIP() << "web engine not usable under AddressSanitizer";
#endif
    model->setWebBrowserAllowed(true);
    EXPECT_FALSE(model->hasWebBrowser());
    EXPECT_EQ(run("Webpage X 0"), 0); // only a value: no browser yet
    EXPECT_FALSE(model->hasWebBrowser());
    EXPECT_EQ(run("Webpage Stretch 1"), 0);
    auto* view = qobject_cast<QWebEngineView*>(model->webBrowser());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), surface.get());
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(view->geometry(), surface->rect());
    surface->show(); // a hidden widget gets its resize event when shown
    surface->resize(640, 480);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(run("Webpage Visible 1"), 0);
    EXPECT_TRUE(view->isVisibleTo(surface.get()));
    EXPECT_EQ(run("Webpage Width 300"), 0);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 300, 480));

    // Script dialogs do not stop the page (no box waits for an answer).
    QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
    view->setHtml("<script>alert('x'); confirm('y'); prompt('z');</script><p>ok</p>");
    EXPECT_TRUE(loaded.wait(30000));
    EXPECT_EQ(run("Webpage Visible 0"), 0);
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(run("Client Clear"), 0);
}
