// The program VXQDesigner on an X server of its own (Xvfb): it opens the
// design named on its command line (the demo's score design, the golden
// design), and F2 pressed on its window through real X input (XTest, by
// xdotool) writes the design back to that file in the editor's own line
// order.
#include "tests/support/qt_print.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/designer/design_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class DesignerFilesBinary : public DesignerOnX {
protected:
    DesignerFilesBinary() : DesignerOnX("files") {}
    void SetUp() override {
        DesignerOnX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(root + "/work/Designs"));
    }

    // Starts the editor with the design (relative to the work directory)
    // on its command line, presses F2 on its window and returns what the
    // design's file holds once it was written anew.
    QByteArray savedByF2(const QString& name) {
        const QString design = root + "/work/" + name;
        const ino_t before = inodeOf(design);
        if (!startEditor({name}))
            return "(not started)";
        const xcb_window_t window = waitForWindow(kTitle);
        if (window == 0)
            return "(no window named " + kTitle + ")";
        if (!focus(window) || !xdotool({"key", "F2"}))
            return "(no X input)";
        if (!waitUntil([&] { return inodeOf(design) != before; }, 10000))
            return "(not saved)";
        return contents(design);
    }
};

} // namespace

TEST_F(DesignerFilesBinary, OpensTheDemoDesignOfItsCommandLineAndF2SavesIt) {
    const QString design = root + "/work/Designs/Score.txt";
    ASSERT_TRUE(QFile::copy(VISTREL_DEMO_DIR "/Designs/Score.txt", design));
    QFile::setPermissions(design, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray demo = contents(design);
    const QByteArray saved = savedByF2("Designs/Score.txt");

    // The canvas's size depends on the menu bar's height: its two lines
    // are compared by their form.
    QString written = QString::fromLatin1(saved);
    const QRegularExpression size(QStringLiteral("^Client Width (\\d+)\r\nClient Height (\\d+)\r\n"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(written);
    ASSERT_TRUE(match.hasMatch()) << written.toStdString();
    EXPECT_EQ(match.captured(1), "700");
    written.replace(match.capturedStart(), match.capturedLength(), "Client Width 700\r\nClient Height H\r\n");
    QStringList expected = {"Client Clear",         "Client Width 700",       "Client Height H",
                            "Client Color 6553600", "Client TColor 16777215", "Client Transparent 0"};
    struct Label {
        int n, size, bold, color, x, y;
        const char* text;
        const char* settings;
    } labels[] = {{0, 32, 0, 16777215, 40, 40, "HOME", "0 0 0 0"},
                  {1, 32, 0, 16777215, 420, 40, "GUEST", "0 0 0 0"},
                  {2, 96, 1, 65535, 60, 120, "3", "0 58 6 0"},
                  {3, 96, 1, 65535, 450, 120, "1", "0 58 7 0"}};
    for (const Label& l : labels) {
        const QString p = QStringLiteral("Label %1 ").arg(l.n);
        expected << p + "Color -16777201" << p + "FontName Arial" << p + QStringLiteral("FontColor %1").arg(l.color)
                 << p + QStringLiteral("FontSize %1").arg(l.size) << p + QStringLiteral("FontBold %1").arg(l.bold)
                 << p + "FontItalic 0" << p + "FontUnderline 0" << p + "FontStrikeout 0" << p + "Alignment Left"
                 << p + QStringLiteral("X %1").arg(l.x) << p + QStringLiteral("Y %1").arg(l.y) << p + "Stretch 1"
                 << p + "Text " + l.text << p + "Transparent 1" << p + "Settings " + l.settings;
    }
    expected << "Shape 0 X 10"
             << "Shape 0 Y 10"
             << "Shape 0 Height 340"
             << "Shape 0 Width 620"
             << "Shape 0 BColor 16777215"
             << "Shape 0 BStyle 1"
             << "Shape 0 PColor 65535"
             << "Shape 0 PMode 4"
             << "Shape 0 PStyle 0"
             << "Shape 0 PWidth 3"
             << "Shape 0 Shape 0";
    // The visible lines of the design, in its stacking order.
    for (const char* line :
         {"Shape 0 Visible 1", "Label 0 Visible 1", "Label 1 Visible 1", "Label 2 Visible 1", "Label 3 Visible 1"})
        expected << line;
    EXPECT_EQ(written.split("\r\n"), expected + QStringList{QString()});
    EXPECT_NE(saved, demo);
    expectEndsWithoutAQuestion();
}

// A design with its own client size, a picture and labels anchored right
// and centred is written back byte for byte.
TEST_F(DesignerFilesBinary, WritesTheGoldenDesignBackByteForByte) {
    ASSERT_TRUE(QDir().mkpath(root + "/work/pics"));
    QImage flag(96, 64, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(root + "/work/pics/flag.png"));
    QFile design(root + "/work/g1.txt");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(vistrel::designer::test::goldenBytes(false));
    design.close();
    EXPECT_EQ(savedByF2("g1.txt"), vistrel::designer::test::goldenBytes(false));
    expectEndsWithoutAQuestion();
}

// A design of the editor's largest canvas, 16384 x 16384: the window shows
// its top left part and takes memory only for what it shows (a window of the
// design's size would be painted into a picture of 1 GiB); F2 writes the
// design back unchanged.
TEST_F(DesignerFilesBinary, LargestCanvasTakesMemoryOnlyForWhatTheWindowShows) {
    const QStringList lines = {"Client Clear",        "Client Width 16384",    "Client Height 16384",
                               "Client Color 255",    "Client TColor 16777215", "Client Transparent 0",
                               "Shape 0 X 15000",     "Shape 0 Y 16000",       "Shape 0 Height 300",
                               "Shape 0 Width 1000",  "Shape 0 BColor 65280",  "Shape 0 BStyle 0",
                               "Shape 0 PColor 0",    "Shape 0 PMode 4",       "Shape 0 PStyle 0",
                               "Shape 0 PWidth 1",    "Shape 0 Shape 0",       "Shape 0 Visible 1"};
    const QByteArray bytes = (lines.join("\r\n") + "\r\n").toLatin1();
    const QString design = root + "/work/huge.txt";
    {
        QFile f(design);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const ino_t before = inodeOf(design);
    ASSERT_TRUE(startEditor({"huge.txt"}));
    const xcb_window_t window = waitForWindow(kTitle);
    ASSERT_NE(window, 0u);
    // The canvas's colour (red) shows below the menu.
    ASSERT_TRUE(waitUntil([&] { return x->pixel(300, 400) == 0xFF0000u; }, 10000));

    const auto residentKiB = [&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(editor.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return qint64(-1);
    };
    const qint64 resident = residentKiB();
    EXPECT_GT(resident, 0);
    EXPECT_LT(resident, 400 * 1024) << "the editor holds " << resident / 1024 << " MiB";

    ASSERT_TRUE(focus(window) && xdotool({"key", "F2"}));
    ASSERT_TRUE(waitUntil([&] { return inodeOf(design) != before; }, 10000)) << "F2 wrote nothing";
    EXPECT_EQ(contents(design), bytes);
    expectEndsWithoutAQuestion();
}
