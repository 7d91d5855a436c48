// The Insert tab's logic: loading the graphic, the insert and hide
// commands, and the slideshow over a folder's pictures.
#include "console/core/insert_picture.h"
#include "platform/timer.h"
#include "qstring_print.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

class Host : public InsertHost {
public:
    QStringList sent;
    QStringList calls;
    int beeps = 0;
    bool shown = false;
    // Enabled state of the load-graphic control; it is false while a single graphic is shown.
    bool loadGraphic = true;
    // Enabled state of the load-path control; it is false while a slideshow runs.
    bool loadPath = true;
    int width = 1920;
    int height = 1080;
    bool slideshow = false;
    QString folder;
    // Slideshow step in tenths of a second, read when a show starts.
    int tenths = 1;
    bool continuous = false;
    QStringList previews;

    void send(const QString& command) override { sent << command; }
    void beep() override { ++beeps; }
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override {
        calls << QStringLiteral("box %1 %2: %3").arg(caption).arg(flags).arg(text);
        return 1;
    }
    bool preview(const QString& path) override {
        previews << QFileInfo(path).fileName();
        // Records the name and then defers to the base preview, so its result is unchanged.
        return InsertHost::preview(path);
    }
    void setLoadGraphicEnabled(bool enabled) override { loadGraphic = enabled; }
    void setLoadPathEnabled(bool enabled) override { loadPath = enabled; }
    void setToggleShown(bool s) override { shown = s; }
    int clientWidth() const override { return width; }
    int clientHeight() const override { return height; }
    bool slideshowChosen() const override { return slideshow; }
    QString slideshowFolder() const override { return folder; }
    int slideshowTenths() const override { return tenths; }
    bool continuousSlideshow() const override { return continuous; }
};

// The seven set-up commands sent before each show, using the client size 1920 x 1080. This is why
// later checks skip the first seven sent lines with mid(7).
const QStringList SetUpCommands = {"Image 24 X 0",           "Image 24 Y 0",      "Image 24 Height 1080",
                           "Image 24 Width 1920",    "Image 24 Transparent 0", "Image 24 Stretch 1",
                           "Image 24 ReloadTime 0"};

// Writes an 8 x 8 red picture in the given format, or fixed GIF bytes because Qt cannot save GIF.
void writePicture(const QString& path, const char* format) {
    if (qstrcmp(format, "GIF") == 0) {
        // Qt reads GIF but does not write it: a 1 x 1 picture by hand.
        static const unsigned char gif[] = {'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1,    0,    0x80, 0,
                                            0,    0xFF, 0xFF, 0xFF, 0,    0,    0,    0x2C, 0,    0,    0,    0,
                                            1,    0,    1,    0,    0,    2,    2,    0x44, 1,    0,    0x3B};
        // The bytes are written as they stand; only the file's existence and readability matter to
        // the tests.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(gif), sizeof gif);
        return;
    }
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

// Writes text that no image reader accepts, giving a file with a picture name that cannot be
// loaded.
void writeText(const QString& path, const QByteArray& text = "not a picture") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Returns an empty array for an unreadable file, so comparing contents also catches a missing
// copy.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh temporary tree with a work folder and a picture folder; the insert logic
// shares the fixture's host and timer.
class InsertPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/work"));
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/pics"));
        // The work directory ends with a slash, and slideshow paths are sent relative to it, as
        // "../pics/...".
        insert.WorkDir = dir.path() + "/work/";
        host.folder = dir.path() + "/pics";
    }
    QString pics(const QString& name) const { return dir.path() + "/pics/" + name; }

    QTemporaryDir dir;
    Host host;
    vistrel::platform::Timer timer;
    // Declared after host and timer so that both exist before the insert logic is built with them.
    InsertPicture insert{host, timer};
};

} // namespace

// Loading copies the graphic into the work folder as InsertTempImage with the source's extension,
// keeping its case, and previews the copy without sending anything.
TEST_F(InsertPictureTest, GraphicIsCopiedInsertedAndHidden) {
    writePicture(pics("logo.PNG"), "PNG");
    ASSERT_TRUE(insert.LoadInsertBClick(pics("logo.PNG")));
    const QString copy = dir.path() + "/work/InsertTempImage.PNG";
    EXPECT_EQ(insert.InsertTempFile(), copy);
    EXPECT_EQ(bytes(copy), bytes(pics("logo.PNG")));
    EXPECT_EQ(host.previews, QStringList{"InsertTempImage.PNG"});
    EXPECT_TRUE(host.sent.isEmpty());

    insert.InsertHideBClick();
    // The first click sends the set-up commands, the copy's bare file name and Visible 1, then
    // disables loading a new graphic while it is shown.
    EXPECT_EQ(host.sent, (SetUpCommands + QStringList{"Image 24 File InsertTempImage.PNG", "Image 24 Visible 1"}));
    EXPECT_TRUE(host.shown);
    EXPECT_TRUE(insert.InsertShown());
    EXPECT_FALSE(host.loadGraphic);
    EXPECT_TRUE(host.loadPath);

    host.sent.clear();
    insert.InsertHideBClick();
    EXPECT_EQ(host.sent, QStringList{"Image 24 Visible 0"});
    EXPECT_FALSE(host.shown);
    EXPECT_FALSE(insert.InsertShown());
    EXPECT_TRUE(host.loadGraphic);
    // Hiding leaves the temporary copy in place as the only file in the work folder.
    EXPECT_EQ(QDir(dir.path() + "/work").entryList(QDir::Files | QDir::Hidden), QStringList{"InsertTempImage.PNG"});
}

TEST_F(InsertPictureTest, WithoutAGraphicTheFileIsEmpty) {
    insert.InsertHideBClick();
    // With nothing loaded, the File command carries an empty name but the insert is still made
    // visible.
    EXPECT_EQ(host.sent, (SetUpCommands + QStringList{"Image 24 File ", "Image 24 Visible 1"}));
}

TEST_F(InsertPictureTest, AGraphicThatCannotBeUsedKeepsTheOldOne) {
    writePicture(pics("logo.png"), "PNG");
    ASSERT_TRUE(insert.LoadInsertBClick(pics("logo.png")));
    const QByteArray old = bytes(insert.InsertTempFile());

    writeText(pics("broken.png"));
    // A file that is not a picture fails with the load box.
    EXPECT_FALSE(insert.LoadInsertBClick(pics("broken.png")));
    writePicture(pics("new.png"), "PNG");
    // A work folder that does not exist makes the copy fail with the copy box.
    insert.WorkDir = dir.path() + "/missing/";
    EXPECT_FALSE(insert.LoadInsertBClick(pics("new.png")));
    insert.WorkDir = dir.path() + "/work/";
    // A name with a control character and an empty path also fail.
    writePicture(pics("odd.p\x01g"), "PNG");
    EXPECT_FALSE(insert.LoadInsertBClick(pics("odd.p\x01g")));
    EXPECT_FALSE(insert.LoadInsertBClick(QString()));

    // The four failed loads leave three boxes in all; only the first two are checked by text.
    ASSERT_EQ(host.calls.size(), 3);
    EXPECT_TRUE(host.calls[0].startsWith("box Insert 16: Could not load picture ")) << host.calls[0].toStdString();
    EXPECT_TRUE(host.calls[1].startsWith("box Insert 16: Could not copy ")) << host.calls[1].toStdString();
    // After every failure, the earlier copy keeps its name and its bytes.
    EXPECT_EQ(insert.InsertTempFile(), dir.path() + "/work/InsertTempImage.png");
    EXPECT_EQ(bytes(insert.InsertTempFile()), old);
}

TEST_F(InsertPictureTest, SlideshowInNameOrderThenHidden) {
    writePicture(pics("c.GIF"), "GIF");
    writePicture(pics("a.jpg"), "JPG");
    writeText(pics("b.txt"));
    ASSERT_TRUE(QDir().mkdir(pics("d.png"))); // a folder is no picture
    host.slideshow = true;
    host.tenths = 25;
    insert.InsertHideBClick();
    // The first picture is sent with the show's start, before any timer step.
    EXPECT_EQ(host.sent, (SetUpCommands + QStringList{"Image 24 File ../pics/a.jpg", "Image 24 Visible 1"}));
    EXPECT_TRUE(timer.enabled());
    // 25 tenths gives 2500 ms.
    EXPECT_EQ(timer.interval(), 2500);
    // While a show runs, the path control is disabled and the graphic control stays enabled, the
    // opposite of a single graphic.
    EXPECT_FALSE(host.loadPath);
    EXPECT_TRUE(host.loadGraphic);
    host.sent.clear();
    host.tenths = 5; // read at the next start only
    insert.SlideshowtimerTimer();
    EXPECT_EQ(host.sent, QStringList{"Image 24 File ../pics/c.GIF"});
    EXPECT_EQ(timer.interval(), 2500);
    // The step after the last picture hides the insert, stops the timer, clears the toggle and
    // enables the path control again, without a beep.
    insert.SlideshowtimerTimer();
    EXPECT_EQ(host.sent, (QStringList{"Image 24 File ../pics/c.GIF", "Image 24 Visible 0"}));
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(insert.InsertShown());
    EXPECT_FALSE(host.shown);
    EXPECT_TRUE(host.loadPath);
    EXPECT_EQ(host.beeps, 0);
}

// A language reload builds the insert anew while the displays go on
// showing it: taken over, the toggle tells it is shown and the next click
// hides it; a slideshow goes on with its next picture; a hidden insert
// stays hidden.
TEST_F(InsertPictureTest, ARebuiltInsertGoesOnAsTheDisplaysShowIt) {
    // Three pictures so that a running slideshow has a next one, b.jpg, to step to after the
    // rebuild.
    writePicture(pics("logo.png"), "PNG");
    writePicture(pics("a.jpg"), "JPG");
    writePicture(pics("b.jpg"), "JPG");
    ASSERT_TRUE(insert.LoadInsertBClick(pics("logo.png")));
    // Each case hides first, takes clicks toggles, keeps the state and rebuilds; an odd count
    // means the insert was left shown.
    struct Case {
        bool slideshow;
        int clicks; // before the rebuild
        QStringList next; // sent by the next step of a slideshow
        QStringList click; // sent by the first click after the rebuild
    };
    // Case one is a shown graphic, case two a running show on a.jpg, and case three an insert
    // shown and hidden again.
    const Case cases[] = {
        {false, 1, {}, {"Image 24 Visible 0"}},
        {true, 1, {"Image 24 File ../pics/b.jpg"}, {"Image 24 Visible 0"}},
        {false, 2, {}, SetUpCommands + QStringList{"Image 24 File InsertTempImage.png", "Image 24 Visible 1"}},
    };
    for (const Case& c : cases) {
        // Traces as slideshow times ten plus clicks, for example 11 for the running show.
        SCOPED_TRACE(c.slideshow * 10 + c.clicks);
        // Starts each case hidden, whatever the case before left behind.
        if (insert.InsertShown())
            insert.InsertHideBClick();
        host.slideshow = c.slideshow;
        for (int i = 0; i < c.clicks; ++i)
            insert.InsertHideBClick();
        // The kept state, with the shared timer stopped by hand, stands for the old run being
        // discarded.
        const InsertPicture::Kept kept = insert.kept();
        // The old run is gone with its timer stopped.
        timer.setEnabled(false);
        // A fresh host starts with both controls enabled, so every state checked below comes from
        // resume.
        Host fresh;
        fresh.slideshow = c.slideshow;
        fresh.folder = host.folder;
        InsertPicture rebuilt{fresh, timer};
        rebuilt.WorkDir = insert.WorkDir;
        // resume sets the toggle and the controls and restarts the timer for a running show, all
        // without sending a command.
        rebuilt.resume(kept);
        const bool shown = c.clicks % 2 == 1;
        EXPECT_EQ(rebuilt.InsertShown(), shown);
        EXPECT_EQ(fresh.shown, shown);
        // The graphic control is disabled only for a shown single graphic, and the path control
        // only for a shown slideshow.
        EXPECT_EQ(fresh.loadGraphic, !shown || c.slideshow);
        EXPECT_EQ(fresh.loadPath, !shown || !c.slideshow);
        EXPECT_EQ(timer.enabled(), shown && c.slideshow);
        EXPECT_TRUE(fresh.sent.isEmpty());
        // The show goes on with b.jpg; otherwise the step sends nothing.
        rebuilt.SlideshowtimerTimer();
        EXPECT_EQ(fresh.sent, c.next);
        fresh.sent.clear();
        rebuilt.InsertHideBClick();
        EXPECT_EQ(fresh.sent, c.click);
        EXPECT_EQ(rebuilt.InsertShown(), !shown);
        // Hides again so that the next case starts from the same state.
        if (rebuilt.InsertShown())
            rebuilt.InsertHideBClick();
    }
}

// Names compare without case, so a.jpg comes before B.png even though 'B' sorts before 'a' in
// ASCII, and a continuous show wraps back to a.jpg after the last picture.
TEST_F(InsertPictureTest, ContinuousSlideshowStartsAgain) {
    writePicture(pics("a.jpg"), "JPG");
    writePicture(pics("B.png"), "PNG");
    host.slideshow = true;
    host.continuous = true;
    insert.InsertHideBClick();
    for (int i = 0; i < 4; ++i)
        insert.SlideshowtimerTimer();
    // After the set-up commands come the start's two lines and then one File line per step: B, a,
    // B, a.
    EXPECT_EQ(host.sent.mid(7), (QStringList{"Image 24 File ../pics/a.jpg", "Image 24 Visible 1",
                                             "Image 24 File ../pics/B.png", "Image 24 File ../pics/a.jpg",
                                             "Image 24 File ../pics/B.png", "Image 24 File ../pics/a.jpg"}));
    // Pictures taken away meanwhile: the pass that finds none ends the show.
    QFile::remove(pics("a.jpg"));
    QFile::remove(pics("B.png"));
    host.sent.clear();
    // The first step after the removal sends nothing; the second finds no pictures on its pass,
    // hides the insert, stops the timer and beeps once.
    insert.SlideshowtimerTimer();
    insert.SlideshowtimerTimer();
    EXPECT_EQ(host.sent, QStringList{"Image 24 Visible 0"});
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(host.beeps, 1);
}

// A picture that fails to load sends no command for its step and shows one load box; the next step
// moves on to the following picture.
TEST_F(InsertPictureTest, APictureThatCannotBeLoadedEndsItsStepWithTheError) {
    writePicture(pics("a.jpg"), "JPG");
    writeText(pics("b.jpg"));
    writePicture(pics("c.png"), "PNG");
    host.slideshow = true;
    insert.InsertHideBClick();
    EXPECT_EQ(host.sent.mid(7), (QStringList{"Image 24 File ../pics/a.jpg", "Image 24 Visible 1"}));
    host.sent.clear();
    insert.SlideshowtimerTimer();
    // The text file b.jpg is skipped and nothing is sent.
    EXPECT_EQ(host.sent, QStringList{});
    EXPECT_EQ(host.calls, QStringList{"box Insert 16: Could not load picture " + pics("b.jpg")});
    insert.SlideshowtimerTimer();
    EXPECT_EQ(host.sent, QStringList{"Image 24 File ../pics/c.png"});
    EXPECT_EQ(host.calls.size(), 1);

    // The first step of a show ends with the error too; the show goes on.
    insert.InsertHideBClick();
    // With a.jpg gone the first picture is b.jpg, so the start shows the load box and still sends
    // Visible 1 with no File line.
    QFile::remove(pics("a.jpg"));
    host.sent.clear();
    host.calls.clear();
    insert.InsertHideBClick();
    EXPECT_EQ(host.sent.mid(7), QStringList{"Image 24 Visible 1"});
    EXPECT_EQ(host.calls.size(), 1);
    EXPECT_TRUE(insert.InsertShown());
    insert.SlideshowtimerTimer();
    // Eight lines are skipped: the seven set-up commands and Visible 1.
    EXPECT_EQ(host.sent.mid(8), QStringList{"Image 24 File ../pics/c.png"});
}

// A folder with no usable picture hides the insert and beeps at once, in both the single and the
// continuous mode.
TEST_F(InsertPictureTest, AFolderWithoutPicturesEndsAtOnce) {
    writeText(pics("notes.txt"));
    // A picture whose name holds a line break is not counted, so the folder is still empty of
    // pictures.
    writePicture(pics(QString::fromUtf8("x\r\nClient Clear.jpg")), "JPG");
    for (bool continuous : {false, true}) {
        host.sent.clear();
        host.beeps = 0;
        host.slideshow = true;
        host.continuous = continuous;
        insert.InsertHideBClick();
        // The set-up commands are sent before the empty folder is found, and then Visible 0
        // follows.
        EXPECT_EQ(host.sent, (SetUpCommands + QStringList{"Image 24 Visible 0"})) << continuous;
        EXPECT_EQ(host.beeps, 1);
        EXPECT_FALSE(timer.enabled());
        EXPECT_FALSE(insert.InsertShown());
        EXPECT_FALSE(host.shown);
        EXPECT_TRUE(host.loadPath);
    }
    // The same for a folder that does not exist; the next toggle shows again.
    host.folder = dir.path() + "/none";
    host.sent.clear();
    // A folder that does not exist behaves the same, and the insert stays hidden, so the next
    // toggle tries to show again.
    insert.InsertHideBClick();
    EXPECT_EQ(host.sent, (SetUpCommands + QStringList{"Image 24 Visible 0"}));
    EXPECT_FALSE(insert.InsertShown());
}

// When the chosen folder changes during a show, the step sends nothing but leaves the timer
// running, and the next click just hides.
TEST_F(InsertPictureTest, AFolderThatGoesAwayStopsTheSteps) {
    writePicture(pics("a.jpg"), "JPG");
    writePicture(pics("b.jpg"), "JPG");
    host.slideshow = true;
    insert.InsertHideBClick();
    host.sent.clear();
    host.folder = dir.path() + "/elsewhere";
    insert.SlideshowtimerTimer();
    EXPECT_TRUE(host.sent.isEmpty());
    // Only the click below stops the show here.
    EXPECT_TRUE(timer.enabled());
    insert.InsertHideBClick();
    EXPECT_EQ(host.sent, QStringList{"Image 24 Visible 0"});
}

// 3000 non-picture files must neither slow the listing down nor change the order of the two
// pictures.
TEST_F(InsertPictureTest, ThousandsOfFiles) {
    for (int i = 0; i < 3000; ++i)
        writeText(pics(QStringLiteral("n%1.txt").arg(i, 4, 10, QLatin1Char('0'))), "");
    // "0.png" sorts before every "n" file and "zz.png" after them all.
    writePicture(pics("zz.png"), "PNG");
    writePicture(pics("0.png"), "PNG");
    host.slideshow = true;
    QElapsedTimer clock;
    clock.start();
    insert.InsertHideBClick();
    insert.SlideshowtimerTimer();
    insert.SlideshowtimerTimer();
    // The start and two steps together must finish within two seconds.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(host.sent.mid(7), (QStringList{"Image 24 File ../pics/0.png", "Image 24 Visible 1",
                                             "Image 24 File ../pics/zz.png", "Image 24 Visible 0"}));
}

// Accepted kinds are jpg, jpeg, png, gif, bmp, ico, emf and wmf in any case. A leading dot counts
// as part of a name only when another dot follows it, so ".hidden.png" passes and ".jpg" does not.
TEST(SlideshowPictures, KindsAndNames) {
    for (const char* name : {"a.jpg", "A.JPEG", "b.Png", "c.gif", "d.bmp", "e.ico", "f.emf", "g.WMF", ".hidden.png"})
        EXPECT_TRUE(isSlideshowPicture(name)) << name;
    // Rejected: other or trailing extensions, a bare "jpg", and names with a tab or DEL.
    for (const char* name : {"a.txt", "jpg", ".jpg", "a.jpg.bak", "a\tb.jpg", "a\x7f.png", "a.pn"})
        EXPECT_FALSE(isSlideshowPicture(name)) << name;
    // The C1 control U+0085 is rejected as well.
    EXPECT_FALSE(isSlideshowPicture(QString::fromUtf8("a\u0085b.jpg")));
}
