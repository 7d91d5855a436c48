// A design made only with the editor's commands and dialogs, saved with the
// editor's save: the console's reading of the activated design finds the
// label's binding, and a display client running the saved file shows the
// label and the shape exactly as the editor's canvas does; the canvas marks
// what the display's see-through colour lets through.
#include "common/file_dialog.h"
#include "console/core/activation_host.h"
#include "console/core/design_bindings.h"
#include "console/core/design_line_pass.h"
#include "designer/core/design_file.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/object_dialogs.h"
#include "display/color_key.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "display/slabel.h"
#include "display/video_panel.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "tests/designer/dialog_answer.h"
#include "tests/designer/editor_forms.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_print.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer {
namespace {

using test::answerDialog;

void typeInto(QLineEdit* edit, int value) {
    edit->setText(QString::number(value));
}

class DesignToDisplay : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        static int run = 0;
        work = vistrel::test::testRoot() + QStringLiteral("/e2e%1").arg(++run);
        ASSERT_NO_FATAL_FAILURE(startEditorIn(work));
    }
    void TearDown() override {
        common::TColorDialog::setAnswerer({});
        forms.reset();
    }

    vistrel::test::MessageRecorder messages;
    QString work;
};

// Label: text "Home", bound to the multisport score of the home team, on a
// green ground; shape: a red brush. Both placed through their dialogs.
const QRect kLabelBounds(110, 20, 120, 40);
const QRect kShapeBounds(20, 90, 60, 50);
constexpr int kScore = 58;
constexpr int kHome = 6;

TEST_F(DesignToDisplay, SavedDesignIsBoundByTheConsoleAndShownByTheClientAsOnTheCanvas) {
    // The label through Add Label and its dialog.
    form()->AddLabelClick();
    const auto& labels = form()->Evaluation->Labels;
    const auto added = std::find(labels.begin(), labels.end(), form()->SelectedObject.data());
    ASSERT_NE(added, labels.end());
    const int labelNumber = int(added - labels.begin());
    answerDialog<TLabelEdit>(
        [](TLabelEdit* d) {
            d->Edit1->setText("Home");
            d->ContentCB->setCurrentIndex(kScore);
            d->PositionCB->setCurrentIndex(kHome);
            d->AutoSizeC->setChecked(false);
            d->TransparentCB->setChecked(false);
            d->chooseColor = [](qint32& color) {
                color = 0x00FF00;
                return true;
            };
            d->Color->click();
            typeInto(d->LeftE, kLabelBounds.left());
            typeInto(d->TopE, kLabelBounds.top());
            typeInto(d->WidthE, kLabelBounds.width());
            typeInto(d->HeightE, kLabelBounds.height());
        },
        1);
    form()->ObjectProperties1Click();

    // The shape through Add Shape and its dialog.
    form()->AddShapeClick();
    ASSERT_TRUE(qobject_cast<display::TShape*>(form()->SelectedObject.data()));
    common::TColorDialog::setAnswerer([] { return std::optional<qint32>(255); });
    answerDialog<TEditShape>(
        [](TEditShape* d) {
            d->BrushColorB->click();
            typeInto(d->Left.edit, kShapeBounds.left());
            typeInto(d->Top.edit, kShapeBounds.top());
            typeInto(d->Width.edit, kShapeBounds.width());
            typeInto(d->Height.edit, kShapeBounds.height());
        },
        1);
    form()->ObjectProperties1Click();
    EXPECT_FALSE(form()->Saved);

    // Saved with the editor's save.
    const QString path = work + "/e2e.txt";
    ASSERT_TRUE(form()->WriteDesignFile(path));
    EXPECT_TRUE(form()->Saved);
    EXPECT_TRUE(messages.messages.empty());

    // (a) The console's activation reads the file and binds the label.
    const console::DesignText design = console::DesignText::read(path);
    console::LabelValueCache cache;
    console::DesignBindings bindings;
    console::FoulColours colours;
    console::ActivationHost host;
    console::RunDesignLines(design, {cache, bindings, colours, false}, host);
    EXPECT_EQ(bindings.DesignLabelTable[size_t(labelNumber)], (console::LabelSettings{0, kScore, kHome, 0}))
        << design.text().toStdString();
    EXPECT_GE(bindings.MaxLabelIndex, labelNumber);
    EXPECT_EQ(cache.TextCache[size_t(labelNumber)], "Home");

    // (b) A client runs the file on its own surface of the canvas's size.
    form()->FormClick(); // no marks over the canvas's picture
    const QImage edited = form()->canvas()->grab().toImage();
    display::TDisplaySurface surface;
    surface.resize(form()->canvas()->size());
    display::TEvaluation client(&surface, nullptr, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Test\\PreValues"));
    client.setWebBrowserAllowed(false);
    EXPECT_EQ(client.EvaluateCommand("Client File " + path), 0);
    const QImage shown = surface.grab().toImage();
    ASSERT_EQ(shown.size(), edited.size());

    // The label's ground, its text, and the shape's colour where both put them.
    EXPECT_EQ(shown.pixelColor(kLabelBounds.topLeft() + QPoint(2, 2)), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(kShapeBounds.center()), QColor(255, 0, 0));
    int textPixels = 0;
    for (const QRect& r : {kLabelBounds, kShapeBounds})
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), edited.pixel(x, y)) << x << "," << y;
                textPixels += r == kLabelBounds && shown.pixelColor(x, y) != QColor(0, 255, 0);
            }
    EXPECT_GT(textPixels, 20);
}

// A video given its own size in the dialog keeps that size on the client,
// also in a design whose video took the clip's size before: the client
// shows the panel the editor showed, not the clip's picture size.
TEST_F(DesignToDisplay, VideoGivenItsOwnSizeKeepsItOnTheClient) {
    {
        ASSERT_TRUE(QDir().mkpath(work + "/Clips Ä"));
        QFile clip(work + "/Clips Ä/Tor 1.avi");
        ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
        clip.write(vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    }
    const QString before = work + "/before.txt";
    {
        QFile design(before);
        ASSERT_TRUE(design.open(QIODevice::WriteOnly));
        design.write(QStringLiteral("Video X 10\r\nVideo Y 20\r\nVideo File Clips Ä/Tor 1.avi\r\n"
                                    "Video Stretch 1\r\nVideo Visible 1\r\n")
                         .toUtf8());
    }
    form()->OpenDesignFile(before);
    display::TVideoPanel* panel = form()->Evaluation->VideoPanel;
    ASSERT_FALSE(panel->isHidden());

    const QRect own(30, 40, 200, 150);
    form()->SelectedObject = panel;
    answerDialog<TEditVideo>(
        [&](TEditVideo* d) {
            d->StretchCB->setChecked(false);
            d->StretchCBClick();
            d->setBounds(own);
        },
        1);
    ASSERT_TRUE(form()->editVideoProperties());
    EXPECT_EQ(panel->geometry(), own);

    const QString path = work + "/video.txt";
    ASSERT_TRUE(form()->WriteDesignFile(path));
    display::TDisplaySurface surface;
    surface.resize(form()->canvas()->size());
    display::TEvaluation client(&surface, nullptr, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Test\\PreValues"));
    client.setWebBrowserAllowed(false);
    EXPECT_EQ(client.EvaluateCommand("Client File " + path), 0);
    // Both show the clip's pictures; the sizes are compared once they do
    // (a panel that takes the picture's size takes it with the first one).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !client.VideoPanel->currentFrame().isNull() && !panel->currentFrame().isNull(); }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(panel->geometry(), own);
    EXPECT_EQ(client.VideoPanel->geometry(), own) << platform::readLines(path).join(u'|').toStdString();
}

// --- the see-through colour on the canvas ---------------------------------
// A display window lets the pixels of its see-through colour show what lies
// below it, so the canvas marks them with a checkerboard, background and
// objects alike, while the colour is on; the design's lines stay as they were.

using display::SeeThroughDark;
using display::SeeThroughLight;
using display::SeeThroughSquare;

class CanvasSeeThrough : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        static int run = 0;
        ASSERT_NO_FATAL_FAILURE(startEditorIn(vistrel::test::testRoot() + QStringLiteral("/seethrough%1").arg(++run)));
    }
    void TearDown() override { forms.reset(); }
    void run(const QString& line) { form()->Evaluation->EvaluateCommand(line); }
    void shape(int n, const QRect& r, int brushColor) {
        for (const QString& line : {QStringLiteral("X %1").arg(r.x()), QStringLiteral("Y %1").arg(r.y()),
                                    QStringLiteral("Width %1").arg(r.width()),
                                    QStringLiteral("Height %1").arg(r.height()),
                                    QStringLiteral("BColor %1").arg(brushColor), QStringLiteral("Visible 1")})
            run(QStringLiteral("Shape %1 ").arg(n) + line);
    }
    QImage canvasPicture() const { return form()->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The marking's colour at a point of the canvas.
    static QRgb marked(QPoint p) {
        return ((p.x() / SeeThroughSquare + p.y() / SeeThroughSquare) & 1) ? SeeThroughDark : SeeThroughLight;
    }
};

TEST_F(CanvasSeeThrough, PixelsOfTheSeeThroughColourAreMarkedWhileItIsOn) {
    constexpr int red = 255, blue = 0xFF0000, green = 0x00FF00;
    run(QStringLiteral("Client Color %1").arg(red));
    run(QStringLiteral("Client TColor %1").arg(red));
    shape(0, QRect(100, 100, 60, 60), blue);
    shape(1, QRect(200, 100, 60, 60), red);
    const QList<QPoint> background = {{3, 3}, {11, 3}, {3, 11}, {50, 300}};
    const QPoint inBlue(130, 130), inRed(228, 131), inRed2(236, 131);

    struct Step {
        const char* line;
        bool marked;
    };
    const Step steps[] = {
        {"Client Transparent 0", false},
        {"Client Transparent 1", true},
        {nullptr, false}, // another see-through colour: red shows as red
        {"Client Transparent 0", false},
    };
    for (const Step& step : steps) {
        if (step.line)
            run(QString::fromLatin1(step.line));
        else
            run(QStringLiteral("Client TColor %1").arg(green));
        const QImage picture = canvasPicture();
        const std::string what = step.line ? step.line : "Client TColor green";
        for (const QPoint& p : background)
            EXPECT_EQ(picture.pixel(p), step.marked ? marked(p) : qRgb(255, 0, 0))
                << what << " " << p.x() << "," << p.y();
        EXPECT_EQ(picture.pixel(inBlue), qRgb(0, 0, 255)) << what;
        EXPECT_EQ(picture.pixel(inRed), step.marked ? marked(inRed) : qRgb(255, 0, 0)) << what;
        EXPECT_EQ(picture.pixel(inRed2), step.marked ? marked(inRed2) : qRgb(255, 0, 0)) << what;
        // The frame of the shape in the see-through colour still shows it.
        EXPECT_EQ(picture.pixel(200, 130), qRgb(0, 0, 0)) << what;
    }
    EXPECT_NE(marked(QPoint(3, 3)), marked(QPoint(11, 3)));
}

// A part of the canvas painted on its own (what a scrolled or uncovered
// canvas repaints) shows the pixels the whole canvas shows there: the
// checkerboard and the hatches stay aligned to the canvas's corner.
TEST_F(CanvasSeeThrough, APartPaintedAloneShowsWhatTheWholeShows) {
    run("Client Color 255");
    run("Client TColor 255");
    run("Client Transparent 1");
    shape(0, QRect(20, 20, 90, 70), 0xFF0000);
    run("Shape 0 BStyle 7"); // crossed diagonals over the see-through background
    shape(1, QRect(70, 50, 60, 60), 255);
    const QImage whole = canvasPicture();
    for (const QRect& part : {QRect(5, 7, 50, 33), QRect(61, 43, 29, 61), QRect(3, 3, 1, 1), QRect(0, 0, 140, 120)}) {
        QImage picture(part.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        form()->canvas()->render(&picture, QPoint(), QRegion(part));
        EXPECT_EQ(picture, whole.copy(part)) << part.x() << "," << part.y();
    }
}

// The marking is the canvas's only: the design keeps its colours and writes
// its see-through lines as before.
TEST_F(CanvasSeeThrough, TheDesignLinesStayAsTheyWere) {
    run("Client Color 255");
    run("Client TColor 255");
    run("Client Transparent 1");
    shape(0, QRect(10, 10, 20, 20), 255);
    (void)canvasPicture();
    DesignSwitches switches;
    switches.SaveClientInfo = true;
    const QStringList lines = DesignToLines(*form()->Evaluation, switches, form()->WorkDir);
    for (const char* line : {"Client Color 255", "Client TColor 255", "Client Transparent 1", "Shape 0 BColor 255"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n" << lines.join('\n').toStdString();
    EXPECT_EQ(form()->canvas()->color(), 255);
    EXPECT_EQ(form()->canvas()->transparentColor(), 255);
    EXPECT_TRUE(form()->canvas()->transparentColorOn());
}

} // namespace
} // namespace vistrel::designer
