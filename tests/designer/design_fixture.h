/*
 * Sets up the shared test bed for the designer tests. Each test gets a temporary work folder
 * holding a red PNG, and that folder becomes the process's current folder. Each test also gets a
 * display model drawn on its own surface. Design text comes from goldenLines and
 * largeCanvasDesign. It is turned into bytes by crlf as UTF-8, or by goldenBytes as Latin-1 or as
 * UTF-16 little-endian with a byte order mark. The fixture's lines, switches and state go to both
 * openDesign and saveDesign, so open and saveAs share one editor memory. makeModel must have run
 * before either, and SetUp runs it.
 */
#pragma once
// The editor's canvas without the editor: a 640 x 480 display form with its
// model (the editor's preset key), a work directory with pics/flag.png
// (96 x 64) that is the current folder, and the golden design G1 in both
// encodings.

#include "designer/core/design_file.h"
#include "display/evaluation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer::test {

// Passed as the model's third constructor argument in makeModel; the client built in the
// round-trip tests gets a different key.
inline const QString DesignerPreValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

// G1: shape 0, image 1 with a picture, a right-aligned and a centred label,
// client lines, in the stacking order shape, image, label 2, label 4.
inline QStringList goldenLines(bool unicode) {
    // Builds one label block: colour, font name, the character set only in the UTF-16 form (238
    // for label 2, 1 for label 4), font colour and size, then the label's own head and tail lines.
    // Each label thus gets 18 lines in the UTF-16 form and 17 in the 8-bit one.
    auto label = [&](int n, const QStringList& head, const QStringList& tail) {
        QStringList l;
        l << QStringLiteral("Label %1 Color 0").arg(n) << QStringLiteral("Label %1 FontName DejaVu Sans").arg(n);
        if (unicode)
            l << QStringLiteral("Label %1 FontCharset %2").arg(n).arg(n == 2 ? 238 : 1);
        l << QStringLiteral("Label %1 FontColor 65535").arg(n) << QStringLiteral("Label %1 FontSize 20").arg(n);
        return l + head + tail;
    };
    QStringList lines = {"Client Clear",           "Client Width 640", "Client Height 480",
                         "Client Color -16777201", "Client TColor 0",  "Client Transparent 0"};
    lines += label(2,
                   {"Label 2 FontBold 1", "Label 2 FontItalic 0", "Label 2 FontUnderline 1", "Label 2 FontStrikeout 0",
                    "Label 2 Alignment Right", "Label 2 X 420", "Label 2 Y 10", "Label 2 Stretch 0",
                    "Label 2 Height 30", "Label 2 Width 120"},
                   {"Label 2 Text Score", "Label 2 Transparent 1", "Label 2 Settings 0 58 6 0"});
    lines += label(4,
                   {"Label 4 FontBold 0", "Label 4 FontItalic 0", "Label 4 FontUnderline 0", "Label 4 FontStrikeout 0",
                    "Label 4 Alignment Center", "Label 4 X 125", "Label 4 Y 60", "Label 4 Stretch 0",
                    "Label 4 Height 20", "Label 4 Width 50"},
                   {"Label 4 Text Mid", "Label 4 Transparent 1", "Label 4 Settings 0 0 0 0"});
    // Shape and image properties follow both labels, and the Visible lines come last, after every
    // property line.
    lines += QStringList{"Shape 0 X 0",
                         "Shape 0 Y 0",
                         "Shape 0 Height 480",
                         "Shape 0 Width 640",
                         "Shape 0 BColor 8421504",
                         "Shape 0 BStyle 0",
                         "Shape 0 PColor 0",
                         "Shape 0 PMode 4",
                         "Shape 0 PStyle 5",
                         "Shape 0 PWidth 1",
                         "Shape 0 Shape 0",
                         "Image 1 X 20",
                         "Image 1 Y 20",
                         "Image 1 Height 64",
                         "Image 1 Width 96",
                         "Image 1 Transparent 0",
                         "Image 1 Stretch 1",
                         "Image 1 File pics/flag.png",
                         "Image 1 ReloadTime 0",
                         "Image 1 Settings 0 1 5 2",
                         "Shape 0 Visible 1",
                         "Image 1 Visible 1",
                         "Label 2 Visible 1",
                         "Label 4 Visible 1"};
    return lines;
}

// The lines as UTF-8, each followed by CR LF.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

inline QByteArray goldenBytes(bool unicode) {
    QString text;
    for (const QString& line : goldenLines(unicode))
        text += line + QStringLiteral("\r\n");
    // The golden lines are plain ASCII, so Latin-1 gives one byte per character.
    if (!unicode)
        return text.toLatin1();
    // UTF-16 little-endian: the FF FE byte order mark, then each UTF-16 unit with its low byte
    // first, so 'C' (0x43) becomes 43 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A design of that canvas size in the editor's own writing, each line
// followed by CR LF: a red canvas with a green shape 0 at (15000, 16000),
// 1000 x 300.
inline QByteArray largeCanvasDesign(int width, int height) {
    const QStringList lines = {"Client Clear",
                               QStringLiteral("Client Width %1").arg(width),
                               QStringLiteral("Client Height %1").arg(height),
                               "Client Color 255",
                               "Client TColor 16777215",
                               "Client Transparent 0",
                               "Shape 0 X 15000",
                               "Shape 0 Y 16000",
                               "Shape 0 Height 300",
                               "Shape 0 Width 1000",
                               "Shape 0 BColor 65280",
                               "Shape 0 BStyle 0",
                               "Shape 0 PColor 0",
                               "Shape 0 PMode 4",
                               "Shape 0 PStyle 0",
                               "Shape 0 PWidth 1",
                               "Shape 0 Shape 0",
                               "Shape 0 Visible 1"};
    // join puts no separator after the last line, so one CR LF is appended to end every line
    // alike.
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp ends it early, and gtest then skips the test body.
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets path() append bare names such as pics/flag.png.
        workDir = dir.path() + QStringLiteral("/W/");
        QDir().mkpath(workDir + QStringLiteral("pics"));
        QImage flag(96, 64, QImage::Format_RGB32);
        flag.fill(Qt::red);
        ASSERT_TRUE(flag.save(workDir + QStringLiteral("pics/flag.png")));
        oldCurrent = QDir::currentPath();
        // Relative paths such as pics/flag.png now resolve inside the work folder for anything
        // that goes by the current folder.
        QDir::setCurrent(workDir);
        makeModel();
    }
    void TearDown() override {
        // The model goes first, while the surface and form whose raw pointers it was given still
        // exist.
        model.reset();
        surface.reset();
        controlForm.reset();
        // Restores the folder the process had before the test, before dir removes the temporary
        // folder.
        QDir::setCurrent(oldCurrent);
    }
    void makeModel() {
        // Releases the old model before the assignments below destroy the surface and form it was
        // given.
        model.reset();
        surface = std::make_unique<display::TDisplaySurface>();
        surface->resize(640, 480);
        controlForm = std::make_unique<QWidget>();
        model = std::make_unique<display::TEvaluation>(surface.get(), controlForm.get(), DesignerPreValues);
        model->setWebBrowserAllowed(false);
        // The editor memory is cleared too, so a new canvas carries no switches, state or lines
        // over from an earlier design.
        switches = {};
        state = {};
        lines.clear();
    }
    QString path(const QString& name) const { return workDir + name; }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        // A failed open is only recorded, and the path is still returned. The file is closed and
        // its bytes flushed when f leaves scope, before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    static QByteArray readFile(const QString& p) {
        QFile f(p);
        // Returns a marker instead of empty bytes, so a missing file never compares equal to an
        // empty expected result.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Open as the editor opens, then Save as to out with the switches read.
    DesignRead open(const QString& p) { return openDesign(*model, p, workDir, lines, switches, state); }
    QByteArray saveAs(const QString& name) {
        const DesignSave saved = saveDesign(*model, path(name), switches, state, workDir, lines);
        // A failed save is recorded with its error text, and the file is read back anyway.
        EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
        return readFile(path(name));
    }
    // Opens the bytes in a fresh canvas and saves them again.
    QByteArray reSaved(const QByteArray& bytes, bool unicode) {
        // Builds a fresh model, so nothing from an earlier open or save is left on the canvas.
        makeModel();
        EXPECT_TRUE(open(writeFile(QStringLiteral("in.txt"), bytes)).ok());
        // Set after open, so the encoding chosen here is the one saveAs sees, whatever open has
        // put into switches.
        switches.SaveAsUnicode = unicode;
        return saveAs(QStringLiteral("out.txt"));
    }
    // The command's result is dropped; tests that need it call EvaluateCommand directly.
    void run(const QString& line) { model->EvaluateCommand(line); }

    QTemporaryDir dir;
    QString workDir;
    QString oldCurrent;
    std::unique_ptr<display::TDisplaySurface> surface;
    std::unique_ptr<QWidget> controlForm;
    std::unique_ptr<display::TEvaluation> model;
    // lines, switches and state together are the editor memory of the current design, passed to
    // both openDesign and saveDesign.
    QStringList lines;
    DesignSwitches switches;
    EditorState state;
};

} // namespace vistrel::designer::test
