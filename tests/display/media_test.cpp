// Video and web page.
#include "tests/display/evaluation_fixture.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>
#include "display/video_panel.h"
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

#if defined(__SANITIZE_ADDRESS__)
#define VISTREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VISTREL_ASAN 1
#endif
#endif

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
    QWebEngineView* view = model->webBrowser();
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
