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
    QFile design(root + "/work/g1.txt");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(vistrel::designer::test::goldenBytes(false));
    design.close();
    EXPECT_EQ(savedByF2("g1.txt"), vistrel::designer::test::goldenBytes(false));
    expectEndsWithoutAQuestion();
}
