// The program VXQDesigner on an X server of its own (Xvfb): it opens the
// design named on its command line (every demo design, the golden
// design), and F2 pressed on its window through real X input (XTest, by
// xdotool) writes the design back to that file in the editor's own line
// order.
#include "tests/support/qt_print.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/designer/design_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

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
        return pressF2AndRead(window, design, before);
    }
};

} // namespace

// Every demo design is the editor's own writing: opened from the command
// line and saved with F2 it stays byte for byte as it is, its own client
// size included, so that editing a demo keeps the wall's size.
TEST_F(DesignerFilesBinary, EveryDemoDesignIsWrittenBackByteForByte) {
    const QDir demo(QStringLiteral(VISTREL_DEMO_DIR "/Designs"));
    const QStringList names = demo.entryList({"*.txt"}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QString design = root + "/work/Designs/" + name;
        ASSERT_TRUE(QFile::copy(demo.filePath(name), design)) << name.toStdString();
        QFile::setPermissions(design, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray written = contents(design);
        EXPECT_TRUE(written.contains("\r\nClient Width 640\r\nClient Height 360\r\n")) << name.toStdString();
        EXPECT_EQ(savedByF2("Designs/" + name), written) << name.toStdString();
        expectEndsWithoutAQuestion();
    }
}

// A design with its own client size, a picture and labels anchored right
// and centred is written back byte for byte.
TEST_F(DesignerFilesBinary, WritesTheGoldenDesignBackByteForByte) {
    ASSERT_TRUE(QDir().mkpath(root + "/work/pics"));
    QImage flag(96, 64, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(root + "/work/pics/flag.png"));
    ASSERT_TRUE(writeFile(root + "/work/g1.txt", vistrel::designer::test::goldenBytes(false)));
    EXPECT_EQ(savedByF2("g1.txt"), vistrel::designer::test::goldenBytes(false));
    expectEndsWithoutAQuestion();
}

// A design of the editor's largest canvas, 16384 x 16384: the window shows
// its top left part and takes memory only for what it shows (a window of the
// design's size would be painted into a picture of 1 GiB); F2 writes the
// design back unchanged.
TEST_F(DesignerFilesBinary, LargestCanvasTakesMemoryOnlyForWhatTheWindowShows) {
    const QByteArray bytes = vistrel::designer::test::largeCanvasDesign(16384, 16384);
    const QString design = root + "/work/huge.txt";
    ASSERT_TRUE(writeFile(design, bytes));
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

    EXPECT_EQ(pressF2AndRead(window, design, before), bytes);
    expectEndsWithoutAQuestion();
}
