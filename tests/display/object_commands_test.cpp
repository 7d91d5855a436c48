// Shapes, images, lines, the display form and the application commands.
#include "display/picture_budget.h"
#include "tests/display/evaluation_fixture.h"

#include "display/command_words.h"
#include "display/form_placement.h"
#include "tests/support/time_bounds.h"

#include <QBuffer>
#include <QTest>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

namespace {

// Encodes a solid picture of the given colour, 20 by 10 pixels unless told otherwise, as PNG bytes
// in memory, so that tests can write picture files without fixtures.
QByteArray pngOf(const QColor& color, int w = 20, int h = 10) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The numbers map onto enumerations: brush style 6 is Cross, pen mode 14 Xor, pen style 2 Dot and
// shape 4 Ellipse.
TEST_F(EvaluationTest, ShapePropertiesAndRejectedEnumerations) {
    TShape* s = model->Shapes[2];
    EXPECT_EQ(run("Shape 2 X 11"), 0);
    EXPECT_EQ(run("Shape 2 Y 12"), 0);
    EXPECT_EQ(run("Shape 2 Width 30"), 0);
    EXPECT_EQ(run("Shape 2 Height 40"), 0);
    EXPECT_EQ(s->bounds(), QRect(11, 12, 30, 40));
    EXPECT_EQ(run("Shape 2 BColor 255"), 0);
    EXPECT_EQ(run("Shape 2 BStyle 6"), 0);
    EXPECT_EQ(run("Shape 2 PColor 65280"), 0);
    EXPECT_EQ(run("Shape 2 PMode 14"), 0);
    EXPECT_EQ(run("Shape 2 PStyle 2"), 0);
    EXPECT_EQ(run("Shape 2 PWidth 3"), 0);
    EXPECT_EQ(run("Shape 2 Shape 4"), 0);
    const TBrush brush = s->brush();
    const TPen pen = s->pen();
    EXPECT_EQ(brush.color, 255);
    EXPECT_EQ(brush.style, TBrushStyle::Cross);
    EXPECT_EQ(pen.color, 65280);
    EXPECT_EQ(pen.mode, TPenMode::Xor);
    EXPECT_EQ(pen.style, TPenStyle::Dot);
    EXPECT_EQ(pen.width, 3);
    EXPECT_EQ(s->shape(), TShapeType::Ellipse);

    // Just past each valid range (brush style 8, pen mode 16, pen style 7, shape 6), below zero
    // and the int32 extremes are all refused.
    for (const char* bad : {"Shape 2 BStyle 8", "Shape 2 BStyle -1", "Shape 2 BStyle 2147483647", "Shape 2 PMode 16",
                            "Shape 2 PMode -2147483648", "Shape 2 PStyle 7", "Shape 2 PStyle -1", "Shape 2 Shape 6",
                            "Shape 2 Shape -1"}) {
        // Code 6 reports a refused value; the checks after the loop show that none of the refusals
        // changed the shape.
        EXPECT_EQ(run(bad), 6) << bad;
    }
    EXPECT_EQ(s->brush().style, TBrushStyle::Cross);
    EXPECT_EQ(s->pen().mode, TPenMode::Xor);
    EXPECT_EQ(s->pen().style, TPenStyle::Dot);
    EXPECT_EQ(s->shape(), TShapeType::Ellipse);

    // A negative pen width is ignored: the pen keeps its width.
    EXPECT_EQ(run("Shape 2 PWidth -1"), 0);
    EXPECT_EQ(s->pen().width, 3);
    // Text that is not a number counts as 0 and is applied, unlike a negative width, which is
    // ignored.
    EXPECT_EQ(run("Shape 2 PWidth x"), 0); // not a number: 0
    EXPECT_EQ(s->pen().width, 0);
}

// Style 3 is DashDot; 7 and -1 return code 16 and keep the style, and the line's colours go to the
// canvas pen and brush.
TEST_F(EvaluationTest, LineStyleOutOfRangeIsRefused) {
    EXPECT_EQ(run("Line 0 Style 3"), 0);
    EXPECT_EQ(surface->canvasPen().style, TPenStyle::DashDot);
    EXPECT_EQ(run("Line 0 Style 7"), 16);
    EXPECT_EQ(run("Line 0 Style -1"), 16);
    EXPECT_EQ(surface->canvasPen().style, TPenStyle::DashDot);
    EXPECT_EQ(run("Line 0 Color 255"), 0);
    EXPECT_EQ(surface->canvasPen().color, 255);
    EXPECT_EQ(run("Line 0 BColor 65280"), 0);
    EXPECT_EQ(surface->canvasBrush().color, 65280);
}

// A relative path with a backslash is resolved against the work folder and stored as an absolute
// path, which also becomes the hint after "Image5: ".
TEST_F(EvaluationTest, ImageFileRelativePathAndReload) {
    writeFile("pics/logo.png", pngOf(Qt::red));
    TSImage* image = model->Images[5];
    EXPECT_EQ(run("Image 5 File pics\\logo.png"), 0);
    EXPECT_EQ(image->FileName, QDir(workDir.path()).absoluteFilePath("pics/logo.png"));
    EXPECT_EQ(image->hint(), "Image5: " + image->FileName);
    ASSERT_FALSE(image->picture().isNull());
    EXPECT_EQ(image->picture().pixelColor(0, 0), QColor(Qt::red));

    writeFile("pics/logo.png", pngOf(Qt::blue));
    EXPECT_EQ(run("Image 5 ReloadTime 200"), 0);
    EXPECT_EQ(image->GetReloadTime(), 200);
    // With a 200 ms reload time, the rewritten blue file must show within HangMs without any
    // further command.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return image->picture().pixelColor(0, 0) == QColor(Qt::blue); }, vistrel::test::HangMs));
    EXPECT_EQ(run("Image 5 ReloadTime x"), 0); // not a number: 0, reloading stops
    EXPECT_EQ(image->GetReloadTime(), 0);
}

// The 25 images share one memory budget of 1 GiB for their pictures; one
// past it fails to load as a picture that cannot be read does (14).
TEST_F(EvaluationTest, ImagesShareOneMemoryBudget) {
    // The limit is 1 << 30 bytes, 1073741824, and every image holds the same budget object.
    const std::shared_ptr<PictureBudget> budget = model->Images[0]->pictureBudget();
    ASSERT_TRUE(budget);
    EXPECT_EQ(budget->limit(), qint64(1) << 30);
    for (const TSImage* image : model->Images)
        EXPECT_EQ(image->pictureBudget(), budget);
    writeFile("pics/logo.png", pngOf(Qt::red));
    EXPECT_EQ(run("Image 7 File pics/logo.png"), 0);
    EXPECT_EQ(budget->used(), model->Images[7]->picture().sizeInBytes());
    // Takes up all the room that is left, so any further picture has to fail with code 14 and stay
    // null.
    budget->change(0, budget->limit() - budget->used()); // all but nothing left
    EXPECT_EQ(run("Image 8 File pics/logo.png"), 14);
    EXPECT_TRUE(model->Images[8]->picture().isNull());
    // Image 7 may load again although the budget is full, so the picture it replaces does not
    // count against the new one.
    EXPECT_EQ(run("Image 7 File pics/logo.png"), 0); // replacing its own picture fits
}

TEST_F(EvaluationTest, ImageFileNameKeepsUnicodeAndFailuresKeepThePath) {
    writeFile(QString::fromUtf8("pics/Łódź 東京.png"), pngOf(Qt::green));
    TSImage* image = model->Images[1];
    EXPECT_EQ(run(QString::fromUtf8("Image 1 File pics/Łódź 東京.png")), 0);
    EXPECT_EQ(image->FileName, QDir(workDir.path()).absoluteFilePath(QString::fromUtf8("pics/Łódź 東京.png")));
    EXPECT_EQ(image->picture().pixelColor(0, 0), QColor(Qt::green));

    // A missing file gives 15 and an unreadable one 14, but in both cases FileName still records
    // the resolved path; no name at all also gives 15.
    EXPECT_EQ(run("Image 1 File pics/none.png"), 15);
    EXPECT_EQ(image->FileName, QDir(workDir.path()).absoluteFilePath("pics/none.png"));
    writeFile("pics/bad.png", "not a picture");
    EXPECT_EQ(run("Image 1 File pics/bad.png"), 14);
    EXPECT_EQ(image->FileName, QDir(workDir.path()).absoluteFilePath("pics/bad.png"));
    EXPECT_EQ(run("Image 1 File"), 15);
}

// Stretch and autoSize move in opposite directions: Stretch 0 turns autoSize on, Stretch 1 turns
// it off, and setting a width turns it off as well.
TEST_F(EvaluationTest, ImageStretchAndSize) {
    TSImage* image = model->Images[3];
    EXPECT_EQ(run("Image 3 Stretch 0"), 0);
    EXPECT_TRUE(image->autoSize());
    EXPECT_FALSE(image->stretch());
    EXPECT_EQ(run("Image 3 Stretch 1"), 0);
    EXPECT_FALSE(image->autoSize());
    EXPECT_TRUE(image->stretch());
    EXPECT_EQ(run("Image 3 Stretch 0"), 0);
    EXPECT_EQ(run("Image 3 Width 70"), 0);
    EXPECT_FALSE(image->autoSize());
    EXPECT_EQ(image->width(), 70);
    EXPECT_EQ(run("Image 3 Transparent 1"), 0);
    EXPECT_TRUE(image->transparent());
}

// A position off the desktop goes to its edge: X 100000 to the left edge and Y -100000 to the top,
// while 20 and 30 are taken as given.
TEST_F(EvaluationTest, ClientXOutsideTheDesktopGoesToItsLeftEdge) {
    const QRect desktop = desktopRect();
    QWidget* window = surface->window();
    EXPECT_EQ(run("Client X 100000"), 0);
    EXPECT_EQ(window->x(), desktop.left());
    EXPECT_EQ(run("Client X 20"), 0);
    EXPECT_EQ(window->x(), 20);
    EXPECT_EQ(run("Client Y 30"), 0);
    EXPECT_EQ(window->y(), 30);
    EXPECT_EQ(run("Client Y -100000"), 0);
    EXPECT_EQ(window->y(), desktop.top());
}

// TColor sets the colour treated as transparent and Transparent 1 switches that transparency on;
// Visible shows or hides the form.
TEST_F(EvaluationTest, ClientFormProperties) {
    EXPECT_EQ(run("Client Width 320"), 0);
    EXPECT_EQ(run("Client Height 240"), 0);
    EXPECT_EQ(surface->window()->size(), QSize(320, 240));
    EXPECT_EQ(run("Client Color 255"), 0);
    EXPECT_EQ(surface->color(), 255);
    EXPECT_EQ(run("Client TColor 65280"), 0);
    EXPECT_EQ(surface->transparentColor(), 65280);
    EXPECT_EQ(run("Client Transparent 1"), 0);
    EXPECT_TRUE(surface->transparentColorOn());
    EXPECT_EQ(run("Client Visible 1"), 0);
    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(run("Client Visible 0"), 0);
    EXPECT_FALSE(surface->isVisible());
}

// A size the form cannot take: below 1 it is refused and the form keeps its
// size, so the next design shows; beyond the screens it is the desktop's.
TEST_F(EvaluationTest, ClientSizesTheFormCannotTake) {
    QWidget* window = surface->window();
    const QSize desktop = desktopRect().size();
    ASSERT_FALSE(desktop.isEmpty());
    ASSERT_EQ(run("Client Width 320"), 0);
    ASSERT_EQ(run("Client Height 240"), 0);
    // Zero, negatives, text and a missing value are each refused with WrongClientCommand, and the
    // form stays 320 by 240 after every one of them.
    for (const char* line : {"Client Width -2147483648", "Client Width 0", "Client Width -1", "Client Width abc",
                             "Client Width", "Client Height -2147483648", "Client Height 0", "Client Height x"}) {
        EXPECT_EQ(run(QString::fromUtf8(line)), WrongClientCommand) << line;
        EXPECT_EQ(window->size(), QSize(320, 240)) << line;
    }
    // The largest int is accepted and cut to the desktop size; 1 by 1 is the smallest size taken.
    EXPECT_EQ(run("Client Width 2147483647"), 0);
    EXPECT_EQ(run("Client Height 2147483647"), 0);
    EXPECT_EQ(window->size(), desktop);
    EXPECT_EQ(run("Client Width 1"), 0);
    EXPECT_EQ(run("Client Height 1"), 0);
    EXPECT_EQ(window->size(), QSize(1, 1));
}

// AlwaysOnTop takes only 0 or 1; "yes" and 2 give code 12 and leave the box as it was.
TEST_F(EvaluationTest, ApplicationCommands) {
    EXPECT_EQ(run("Application AlwaysOnTop yes"), 12);
    EXPECT_FALSE(model->AlwaysOnTopCB->isChecked());
    EXPECT_EQ(run("Application AlwaysOnTop 1"), 0);
    EXPECT_TRUE(model->AlwaysOnTopCB->isChecked());
    EXPECT_EQ(run("Application AlwaysOnTop 2"), 12);
    EXPECT_TRUE(model->AlwaysOnTopCB->isChecked());
    EXPECT_EQ(run("Application AlwaysOnTop 0"), 0);
    EXPECT_FALSE(model->AlwaysOnTopCB->isChecked());

    EXPECT_FALSE(controlForm->isVisible());
    // Only 0 hides the control form; no value, or text such as x, shows it.
    EXPECT_EQ(run("Application Visible"), 0); // no value: shown
    EXPECT_TRUE(controlForm->isVisible());
    EXPECT_EQ(run("Application Visible 0"), 0);
    EXPECT_FALSE(controlForm->isVisible());
    EXPECT_EQ(run("Application Visible x"), 0);
    EXPECT_TRUE(controlForm->isVisible());

    // WindowState accepts Min, Max and Normal; "Minimized" gives code 13 and leaves the state as
    // it was.
    EXPECT_EQ(run("Application WindowState Min"), 0);
    EXPECT_TRUE(controlForm->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(run("Application WindowState Max"), 0);
    EXPECT_TRUE(controlForm->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(run("Application WindowState Normal"), 0);
    EXPECT_EQ(controlForm->windowState(), Qt::WindowNoState);
    EXPECT_EQ(run("Application WindowState Minimized"), 13);
    EXPECT_EQ(controlForm->windowState(), Qt::WindowNoState);

    // An existing folder is only checked: the current folder stays.
    const QString current = QDir::currentPath();
    EXPECT_EQ(run("Application WorkDir " + QDir::tempPath()), 0);
    EXPECT_EQ(QDir::currentPath(), current);
}

// A design file run by "Client File" shows and hides the program's window
// as its lines say; a model set to pass over window lines of files (the
// design editor's) runs only the rest.
TEST_F(EvaluationTest, WindowLinesOfARunDesignFile) {
    // Lines end in CRLF, as design files do; one line shows the control form, one hides the
    // display and one sets a label.
    writeFile("w.txt", "Application Visible 1\r\nClient Visible 0\r\nLabel 4 Text w\r\n");
    ASSERT_FALSE(controlForm->isVisible());
    EXPECT_EQ(run("Client File w.txt"), 0);
    EXPECT_TRUE(controlForm->isVisible());
    controlForm->hide();
    // With window lines passed over, the design file cannot show the control form, yet its label
    // line still runs and sets the caption to "w".
    model->setPassesOverWindowLinesOfFiles(true);
    model->Labels[4]->setCaption("-");
    EXPECT_EQ(run("Client File w.txt"), 0);
    EXPECT_FALSE(controlForm->isVisible());
    EXPECT_EQ(model->Labels[4]->caption(), "w");
    // A line of its own still acts.
    EXPECT_EQ(run("Application Visible 1"), 0);
    EXPECT_TRUE(controlForm->isVisible());
}

// Because the command sets the box's check state, its toggled signal fires once and the program's
// connected reaction runs.
TEST_F(EvaluationTest, ApplicationAlwaysOnTopSetsTheProgramsBox) {
    QCheckBox programBox;
    int toggles = 0;
    QObject::connect(&programBox, &QCheckBox::toggled, [&] { ++toggles; });
    model->AlwaysOnTopCB = &programBox;
    EXPECT_EQ(run("Application AlwaysOnTop 1"), 0);
    EXPECT_TRUE(programBox.isChecked());
    EXPECT_EQ(toggles, 1); // the program's own reaction runs
}

// Running a design file sets the form hint to "FileName: " and its absolute path, but the surface
// shows it as a tooltip only after Application Hint 1; Hint 0 removes it again.
TEST_F(EvaluationTest, HintOfTheDisplayForm) {
    writeFile("d.txt", "Label 1 Text x\r\n");
    EXPECT_EQ(run("Client File d.txt"), 0);
    EXPECT_EQ(model->formHint(), "FileName: " + QDir(workDir.path()).absoluteFilePath("d.txt"));
    EXPECT_FALSE(model->formShowHint());
    EXPECT_TRUE(surface->toolTip().isEmpty());
    EXPECT_EQ(run("Application Hint 1"), 0);
    EXPECT_EQ(surface->toolTip(), model->formHint());
    EXPECT_EQ(run("Application Hint 0"), 0);
    EXPECT_TRUE(surface->toolTip().isEmpty());
}
