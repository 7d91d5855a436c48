// The image, shape, video and web-page dialogs and the canvas's side of
// them: what an object puts into its dialog, what Ok applies, what Cancel
// leaves alone, the web page's commands, and the lists and fields alone.
#include "common/file_dialog.h"
#include "common/up_down.h"
#include "designer/core/canvas_drag.h"
#include "designer/core/design_file.h"
#include "designer/core/object_dialog_lists.h"
#include "designer/language/object_dialogs_language_table.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/object_dialogs.h"
#include "designer/video_media.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/designer/dialog_answer.h"
#include "tests/designer/editor_forms.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_print.h"
#include "tests/support/sanitizer.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer {
namespace {

using vistrel::test::MessageRecorder;

// --- lists and fields without a window ---------------------------------

TEST(ObjectDialogLists, CountsAndTextsInTheStoredNumbersOrder) {
    struct Case {
        QStringList items;
        int count;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {imageContentItems(), 2, 1, "Nation"},
        {imagePositionItems(), 6, 5, "Competitor List"},
        {brushStyleItems(), 8, 7, "Diagonal Cross"},
        {brushStyleItems(), 8, 4, "Falling Diagonal"},
        {penModeItems(), 16, 14, "Xor"},
        {penModeItems(), 16, 6, "Merge Pen Not"},
        {penStyleItems(), 7, 6, "Inside Frame"},
        {shapeTypeItems(), 6, 3, "Round Square"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.items.size(), c.count) << c.text;
        EXPECT_EQ(c.items.value(c.index), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(imageContentItems().first(), "Static content");
    EXPECT_EQ(imagePositionItems().first(), "Place");
}

TEST(ObjectDialogLists, AListWithoutSelectionKeepsTheStoredNumber) {
    EXPECT_EQ(listNumber(3, 7), 3);
    EXPECT_EQ(listNumber(0, 7), 0);
    EXPECT_EQ(listNumber(-1, 7), 7);
    EXPECT_EQ(listNumber(-1, 138), 138);
}

// --- the dialogs on the editor --------------------------------------------

using test::answerDialog;

// Types the position and size into a dialog's fields.
void typeBounds(BoundsFields* d, int left, int top, int width, int height) {
    d->Left.edit->setText(QString::number(left));
    d->Top.edit->setText(QString::number(top));
    d->Width.edit->setText(QString::number(width));
    d->Height.edit->setText(QString::number(height));
}

// A fake player: files ending ".avi" or ".mpg" open with a 320 x 240 picture,
// anything else fails with "cannot open".
struct FakeMediaLog {
    QStringList opened;
    int plays = 0;
};
class FakeVideoMedia : public VideoMedia {
public:
    explicit FakeVideoMedia(FakeMediaLog& log) : m_log(log) {}
    QString open(const QString& path) override {
        m_log.opened << path;
        m_ok = path.endsWith(".avi") || path.endsWith(".mpg");
        return m_ok ? QString() : QStringLiteral("cannot open");
    }
    QSize displaySize() override { return m_ok ? QSize(320, 240) : QSize(); }
    void play() override { ++m_log.plays; }

private:
    FakeMediaLog& m_log;
    bool m_ok = false;
};

class ObjectDialogs : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        static int run = 0;
        work = vistrel::test::testRoot() + QStringLiteral("/dlgs%1/W").arg(++run);
        ASSERT_TRUE(QDir().mkpath(work + "/Pics"));
        ASSERT_NO_FATAL_FAILURE(startEditorIn(work));
        previousFactory =
            VideoMedia::setFactory([this](display::TEvaluation&) { return std::make_unique<FakeVideoMedia>(media); });
    }
    void TearDown() override {
        VideoMedia::setFactory(previousFactory);
        common::TFileDialog::setAnswerer({});
        forms.reset();
    }
    display::TEvaluation& model() const { return *form()->Evaluation; }
    void run(const QString& line) { model().EvaluateCommand(line); }
    QStringList savedLines() const {
        DesignSwitches switches;
        return DesignToLines(model(), switches, form()->WorkDir) + *form()->VisibleLines;
    }
    // A picture file of w x h pixels in one colour.
    QString picture(const QString& path, int w = 96, int h = 64) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Answers the next file dialog with a path (nullopt: Cancel).
    void chooseFile(std::optional<QString> path) {
        common::TFileDialog::setAnswerer([path](const common::TFileDialog&) { return path; });
    }
    display::TSImage* shownImage(int n, const QString& file) {
        run(QStringLiteral("Image %1 File %2").arg(n).arg(file));
        run(QStringLiteral("Image %1 Visible 1").arg(n));
        display::TSImage* image = model().Images[n];
        image->FileName = QFileInfo(file).absoluteFilePath();
        return image;
    }

    MessageRecorder messages;
    FakeMediaLog media;
    VideoMedia::Factory previousFactory;
    QString work;
};

TEST_F(ObjectDialogs, ChosenPictureIsNamedRelativeToTheWorkDirectory) {
    // root is the parent of the work folder, so a picture under root but outside work must be
    // named with "..".
    const QString root = QFileInfo(work).absolutePath();
    struct Case {
        QString chosen;
        QString fileName;
    };
    // Each row pairs the path the file dialog returns with the name LoadImageClick stores,
    // relative to WorkDir; a path outside the work folder climbs with "..", e.g. root/Other/a.png
    // becomes ../Other/a.png.
    const Case cases[] = {
        {work + "/Pics/flag.png", "Pics/flag.png"},
        {root + "/Other/a.png", "../Other/a.png"},
        {work + "/a.png", "a.png"},
        // Folders that differ only in case are other folders.
        {root + "/w/b.png", "../w/b.png"},
    };
    // WorkDir is set by hand because LoadImageClick is called here without the dialog being opened
    // through the form.
    TImageEdit* dialog = forms->ImageEdit;
    dialog->WorkDir = form()->WorkDir;
    for (const Case& c : cases) {
        picture(c.chosen);
        chooseFile(c.chosen);
        dialog->LoadImageClick();
        EXPECT_EQ(dialog->FileName, c.fileName) << c.chosen.toStdString();
        // Each chosen picture is drawn at the default 96 x 64, so the preview size shows that the
        // new picture was loaded.
        EXPECT_EQ(dialog->preview().size(), QSize(96, 64));
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ObjectDialogs, PictureThatCannotBeReadIsReportedAndThePreviewKept) {
    TImageEdit* dialog = forms->ImageEdit;
    dialog->WorkDir = form()->WorkDir;
    // A first good load gives the dialog a stored name and a 96 x 64 preview for the failures
    // below to keep.
    chooseFile(picture(work + "/Pics/flag.png"));
    dialog->LoadImageClick();
    ASSERT_EQ(dialog->FileName, "Pics/flag.png");

    // Cancelling the file dialog changes nothing.
    chooseFile(std::nullopt);
    dialog->LoadImageClick();
    EXPECT_EQ(dialog->FileName, "Pics/flag.png");
    // A click on the preview chooses a picture as the button does.
    chooseFile(picture(work + "/click.png"));
    // The preview widget answers a left click by running the same load as the button, taking the
    // answer set by chooseFile just before.
    QTest::mouseClick(dialog->Image1, Qt::LeftButton);
    EXPECT_EQ(dialog->FileName, "click.png");

    writeFile(work + "/Pics/bad.png", "this is not a picture\n");
    // Not pictures: text named .png, a format the displays do not show, a
    // picture declaring 20,000 x 20,000 pixels, a folder.
    QImage huge(1, 1, QImage::Format_RGB32);
    huge.fill(Qt::blue);
    const QString hugePath = work + "/Pics/huge.bmp";
    ASSERT_TRUE(huge.save(hugePath));
    {
        QFile f(hugePath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first 26 bytes reach through the header's width field at offset 18 and height field
        // at offset 22, the two places overwritten next.
        QByteArray head = f.read(26);
        const qint32 side = 20000;
        memcpy(head.data() + 18, &side, 4);
        memcpy(head.data() + 22, &side, 4);
        f.seek(0);
        f.write(head);
    }
    writeFile(work + "/Pics/v.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
    // Each bad input starts from a stored name, so an empty FileName afterwards shows that the
    // failure cleared it; the last entry is a folder, not a file.
    for (const QString& bad : {work + "/Pics/bad.png", hugePath, work + "/Pics/v.svg", work + "/Pics"}) {
        messages.messages.clear();
        dialog->FileName = "Pics/flag.png";
        chooseFile(bad);
        dialog->LoadImageClick();
        // A failed load empties the stored name but keeps the preview of the last good picture,
        // and reports exactly one message box with no flags.
        EXPECT_TRUE(dialog->FileName.isEmpty()) << bad.toStdString();
        EXPECT_EQ(dialog->preview().size(), QSize(96, 64));
        ASSERT_EQ(messages.messages.size(), 1u) << bad.toStdString();
        EXPECT_EQ(messages.messages[0].text, "Could not read picture. Wrong format?");
        EXPECT_EQ(messages.messages[0].caption, "Error reading picture");
        EXPECT_EQ(messages.messages[0].flags, 0u);
    }
}

TEST_F(ObjectDialogs, ImageOkAppliesTheDialogAndAlwaysClearsTheChangeEvent) {
    display::TSImage* image = shownImage(0, picture(work + "/Pics/flag.png"));
    // ChangeEvent 3 is stored before Ok; the saved Settings line below has 0 in that place, which
    // shows that Ok cleared it.
    image->ChangeEvent = 3;
    image->Content = 0;
    image->Position = 2;
    image->Number = 7;
    const QString stored = image->FileName;
    answerDialog<TImageEdit>(
        [stored](TImageEdit* d) {
            EXPECT_EQ(d->FileName, stored);
            // The dialog opens from the image's stored numbers: PositionCB shows Position 2 and
            // PlaceCB shows Number 7 in a list of 999 places.
            EXPECT_EQ(d->PositionCB->currentIndex(), 2);
            EXPECT_EQ(d->PlaceCB->currentIndex(), 7);
            EXPECT_EQ(d->ContentCB->count(), 2);
            EXPECT_EQ(d->PlaceCB->count(), 999);
            d->ContentCB->setCurrentIndex(1);
            d->PositionCB->setCurrentIndex(5);
            d->PlaceCB->setCurrentIndex(2);
            d->StretchCB->setChecked(true);
            typeBounds(d, 20, 30, 200, 100);
            // The reload field takes 2000 ms, inside its 0 to 32767 range, so it is applied as
            // typed.
            d->Reload.edit->setText("2000");
        },
        1);
    EXPECT_TRUE(form()->editImageProperties(image));
    EXPECT_EQ(image->bounds(), QRect(20, 30, 200, 100));
    EXPECT_TRUE(image->stretch());
    EXPECT_EQ(image->GetReloadTime(), 2000);
    // Saved turning false shows that an applied Ok marks the design as changed.
    EXPECT_FALSE(form()->Saved);
    const QStringList lines = savedLines();
    // The Settings line carries ChangeEvent, Content, Position and Number in that order: the
    // dialog's choices 1, 5 and 2 after a cleared change event give "0 1 5 2".
    EXPECT_TRUE(lines.contains("Image 0 Settings 0 1 5 2")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("Image 0 ReloadTime 2000"));
    EXPECT_TRUE(lines.contains("Image 0 File Pics/flag.png"));

    // Not stretched, the image keeps its picture's size whatever the fields say.
    answerDialog<TImageEdit>(
        [](TImageEdit* d) {
            d->StretchCB->setChecked(false);
            d->Width.edit->setText("300");
        },
        1);
    EXPECT_TRUE(form()->editImageProperties(image));
    EXPECT_EQ(image->bounds(), QRect(20, 30, 96, 64));
    EXPECT_FALSE(image->stretch());
}

TEST_F(ObjectDialogs, ImageOkWithAPictureThatCannotBeReadLeavesTheImageAsItWas) {
    display::TSImage* image = shownImage(1, picture(work + "/Pics/flag.png"));
    const QString before = image->FileName;
    const QRect bounds = image->bounds();
    // The dialog is given a name whose file holds text, while the other fields are changed too, to
    // show that none of them is applied.
    writeFile(work + "/bad.png", "no picture");
    answerDialog<TImageEdit>(
        [](TImageEdit* d) {
            d->FileName = "bad.png";
            d->Left.edit->setText("300");
            d->PlaceCB->setCurrentIndex(9);
        },
        1);
    // Ok with an unreadable picture returns false after one message, and the file name, bounds,
    // picture, Number and Saved are all left as they were.
    EXPECT_FALSE(form()->editImageProperties(image));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(image->FileName, before);
    EXPECT_EQ(image->bounds(), bounds);
    EXPECT_EQ(image->picture().size(), QSize(96, 64));
    EXPECT_EQ(image->Number, 0);
    EXPECT_TRUE(form()->Saved);
}

TEST_F(ObjectDialogs, PictureNamesKeepEveryCharacter) {
    // The name mixes Latin letters with diacritics, a currency sign and CJK characters, so any
    // lossy conversion on the way to FileName or the saved line would show.
    const QString name = QString::fromUtf8("Łódź € 日本.png");
    display::TSImage* image = shownImage(2, picture(work + "/Pics/flag.png"));
    picture(work + "/Pics/" + name);
    chooseFile(work + "/Pics/" + name);
    // The load runs inside the open dialog, so Ok then applies the name LoadImageClick stored.
    answerDialog<TImageEdit>([](TImageEdit* d) { d->LoadImageClick(); }, 1);
    ASSERT_TRUE(form()->editImageProperties(image));
    // FileName on the image holds the absolute path, while the saved line names it relative to the
    // work folder.
    EXPECT_EQ(image->FileName, work + "/Pics/" + name);
    EXPECT_TRUE(savedLines().contains("Image 2 File Pics/" + name));
}

TEST_F(ObjectDialogs, StoredNumbersOutsideTheListsSurviveOk) {
    display::TSImage* image = shownImage(3, picture(work + "/Pics/flag.png"));
    // Each number lies beyond its list (2 contents, 6 positions, 999 places), so no item matches
    // and each list opens with index -1; listNumber then keeps the stored number on Ok.
    image->Content = 5;
    image->Position = 9;
    image->Number = 1200;
    answerDialog<TImageEdit>(
        [](TImageEdit* d) {
            EXPECT_EQ(d->ContentCB->currentIndex(), -1);
            EXPECT_EQ(d->PositionCB->currentIndex(), -1);
            EXPECT_EQ(d->PlaceCB->currentIndex(), -1);
        },
        1);
    ASSERT_TRUE(form()->editImageProperties(image));
    EXPECT_EQ(image->Content, 5);
    EXPECT_EQ(image->Position, 9);
    EXPECT_EQ(image->Number, 1200);
}

TEST_F(ObjectDialogs, ShapeListsFollowTheShapeAndOkAppliesThem) {
    run("Shape 0 Visible 1");
    display::TShape* shape = model().Shapes[0];
    run("Shape 0 BStyle 3");
    run("Shape 0 PMode 14");
    run("Shape 0 PStyle 2");
    run("Shape 0 Shape 5");
    // The lists were left at other items by an earlier opening.
    forms->EditShape->BrushStyleCB->setCurrentIndex(0);
    forms->EditShape->ShapeCB->setCurrentIndex(1);
    // The shape is marked: the marks follow its new bounds.
    form()->SelectedObject = shape;
    for (QWidget* dot : {form()->DotUpLeft, form()->DotUpRight, form()->DotDownLeft, form()->DotDownRight})
        dot->show();
    answerDialog<TEditShape>(
        [](TEditShape* d) {
            EXPECT_EQ(d->BrushStyleCB->currentIndex(), 3);
            EXPECT_EQ(d->PenModeCB->currentIndex(), 14);
            EXPECT_EQ(d->PenStyleCB->currentIndex(), 2);
            EXPECT_EQ(d->ShapeCB->currentIndex(), 5);
            d->BrushStyleCB->setCurrentIndex(6);
            // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so
            // the test emits it as a click in the list would.
            emit d->BrushStyleCB->activated(6);
            d->ShapeCB->setCurrentIndex(4);
            emit d->ShapeCB->activated(4);
            d->PenWidth.edit->setText("5");
            typeBounds(d, 40, 50, 60, 70);
        },
        1);
    ASSERT_TRUE(form()->editShapeProperties(shape));
    EXPECT_EQ(shape->bounds(), QRect(40, 50, 60, 70));
    EXPECT_FALSE(form()->Saved);
    // markDots gives the expected mark positions for the bounds 40, 50, 60, 70 that Ok applied.
    const MarkDots dots = markDots(shape->bounds());
    EXPECT_EQ(form()->DotUpLeft->pos(), dots.upLeft);
    EXPECT_EQ(form()->DotDownRight->pos(), dots.downRight);
    const QStringList lines = savedLines();
    for (const char* line :
         {"Shape 0 BStyle 6", "Shape 0 PMode 14", "Shape 0 PStyle 2", "Shape 0 PWidth 5", "Shape 0 Shape 4"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
}

TEST_F(ObjectDialogs, PenStyleWithoutItemShowsNoSelectionAndIsKept) {
    run("Shape 1 Visible 1");
    display::TShape* shape = model().Shapes[1];
    // A style the list has no item for (the class library's user style).
    display::TPen pen = shape->pen();
    // Style 7 has no item in the 7-item pen style list, whose indexes run 0 to 6.
    pen.style = display::TPenStyle(7);
    shape->setPen(pen);
    ASSERT_EQ(int(shape->pen().style), 7);
    // The list shows no selection, and Ok keeps style 7 rather than replacing it with an item's
    // number.
    answerDialog<TEditShape>([](TEditShape* d) { EXPECT_EQ(d->PenStyleCB->currentIndex(), -1); }, 1);
    ASSERT_TRUE(form()->editShapeProperties(shape));
    EXPECT_EQ(int(shape->pen().style), 7);
}

TEST_F(ObjectDialogs, PenWidthReadsItsEditWithinZeroToHundred) {
    TEditShape* d = forms->EditShape;
    // Typed text is read at once and kept within 0 to 100: "x" and "-3" give 0, "500" gives 100,
    // and the preview shape's pen width follows each value.
    for (const auto& [text, width] : {std::pair{"x", 0}, {"7", 7}, {"500", 100}, {"-3", 0}}) {
        d->PenWidth.edit->setText(QString::fromLatin1(text));
        EXPECT_EQ(d->PenWidth.upDown->position(), width) << text;
        EXPECT_EQ(d->Shape1->pen().width, width) << text;
    }
    d->PenWidth.edit->setText("100");
    // Stepping past either end of the range leaves the text unchanged at 100 or at 0.
    d->PenWidth.upDown->stepBy(1);
    EXPECT_EQ(d->PenWidth.edit->text(), "100");
    d->PenWidth.edit->setText("0");
    d->PenWidth.upDown->stepBy(-1);
    EXPECT_EQ(d->PenWidth.edit->text(), "0");
}

// Every number field shows the position that counts: a number out of its
// range or a text that is none is replaced at once, and Ok applies what was
// shown (a reload time of 40000 ms is 32767, the longest the field holds).
TEST_F(ObjectDialogs, NumberFieldsShowThePositionThatCounts) {
    // Each row is a field, the text typed into it and the position it must show afterwards.
    struct Case {
        UpDownField* field;
        const char* typed;
        int position;
    };
    const Case cases[] = {
        {&forms->EditShape->PenWidth, "500", 100}, {&forms->EditShape->PenWidth, "x", 0},
        {&forms->ImageEdit->Reload, "40000", 32767}, {&forms->ImageEdit->Top, "20000", 10000},
        {&forms->EditVideo->Width, "abc", 0},       {&forms->EditWebsite->Left, "-5", 0},
        {&forms->EditWebsite->Height, "480", 480},
    };
    for (const Case& c : cases) {
        // Every field starts at 7, so a result of 0 comes from the typed text and not from an
        // earlier value.
        c.field->setPosition(7);
        c.field->edit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(c.field->position(), c.position) << c.typed;
        // The edit is rewritten in the current locale's number form, so 32767 may appear with a
        // group separator; the expected text is formatted the same way.
        EXPECT_EQ(c.field->edit->text(), QLocale().toString(c.position)) << c.typed;
    }
    // The last pen width typed in the loop is "x", so the preview shape's pen is left at width 0.
    EXPECT_EQ(forms->EditShape->Shape1->pen().width, 0);

    display::TSImage* image = shownImage(0, picture(work + "/Pics/flag.png"));
    QString shown;
    answerDialog<TImageEdit>(
        [&shown](TImageEdit* d) {
            d->Reload.edit->setText("40000");
            shown = d->Reload.edit->text();
        },
        1);
    EXPECT_TRUE(form()->editImageProperties(image));
    // Text typed as 40000 is replaced by the field's limit, and Ok applies and saves that limit,
    // 32767.
    EXPECT_EQ(shown, QLocale().toString(32767));
    EXPECT_EQ(image->GetReloadTime(), 32767);
    EXPECT_TRUE(savedLines().contains("Image 0 ReloadTime 32767"));
}

// Colour number 255 is red: on the editor's canvas and, through the saved
// lines, on a display that runs them.
TEST_F(ObjectDialogs, BrushColourChosenInTheDialogReachesTheCanvasAndTheDisplay) {
    run("Shape 2 Visible 1");
    // The visible line is added by hand because savedLines appends VisibleLines, and the display
    // below only shows the shape through that line.
    form()->VisibleLines->append("Shape 2 Visible 1");
    display::TShape* shape = model().Shapes[2];
    // The colour dialog answerer returns colour number 255 for every colour dialog until it is
    // reset after Ok.
    common::TColorDialog::setAnswerer([] { return std::optional<qint32>(255); });
    answerDialog<TEditShape>(
        [](TEditShape* d) {
            d->BrushColorB->click();
            typeBounds(d, 40, 50, 60, 60);
        },
        1);
    ASSERT_TRUE(form()->editShapeProperties(shape));
    common::TColorDialog::setAnswerer({});
    EXPECT_EQ(shape->brush().color, 255);
    // Point 70, 80 lies inside the shape's bounds, which span x 40 to 100 and y 50 to 110.
    EXPECT_EQ(form()->canvas()->grab().toImage().pixelColor(70, 80), QColor(255, 0, 0));

    display::TDisplaySurface display;
    display.resize(200, 200);
    // A second evaluation draws on its own surface, so the check below covers only what the saved
    // lines carry.
    display::TEvaluation client(&display, nullptr, QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Test\\PreValues"));
    client.setWebBrowserAllowed(false);
    ExecuteDesignLines(client, savedLines(), form()->WorkDir);
    EXPECT_EQ(display.grab().toImage().pixelColor(70, 80), QColor(255, 0, 0));
    // Point 30, 80 lies left of the shape, so it must match the background at 5, 5.
    EXPECT_EQ(display.grab().toImage().pixelColor(30, 80), display.grab().toImage().pixelColor(5, 5));
}

TEST_F(ObjectDialogs, VideoOkOpensWithinTheWaitAndTakesThePictureSize) {
    display::TVideoPanel* panel = model().VideoPanel;
    // The panel starts at 10, 20 with size 100 x 80; Ok is expected to keep the position and take
    // the video's size.
    panel->setGeometry(10, 20, 100, 80);
    answerDialog<TEditVideo>(
        [](TEditVideo* d) {
            // The dialog opens with stretch on, which disables the position fields and leaves the
            // size fields enabled.
            EXPECT_TRUE(d->StretchCB->isChecked());
            EXPECT_FALSE(d->Top.edit->isEnabled());
            EXPECT_FALSE(d->Left.upDown->isEnabled());
            EXPECT_TRUE(d->Width.edit->isEnabled());
            EXPECT_EQ(d->Left.position(), 10);
            d->Edit1->setText("clip.avi");
        },
        1);
    ASSERT_TRUE(form()->editVideoProperties());
    EXPECT_EQ(media.opened, QStringList{"clip.avi"});
    EXPECT_EQ(media.plays, 1);
    // The fake opens a name ending in .avi and reports 320 x 240, so the panel keeps 10, 20 and
    // takes that size.
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 320, 240));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(form()->Saved);
}

TEST_F(ObjectDialogs, VideoThatCannotBeOpenedIsReportedAndTheSizeStillApplies) {
    display::TVideoPanel* panel = model().VideoPanel;
    panel->setGeometry(10, 20, 100, 80);
    // A failed open still applies the size fields: with stretch off the typed 150 x 90 is used,
    // with stretch on the panel stays 100 x 80.
    for (const bool stretch : {true, false}) {
        messages.messages.clear();
        answerDialog<TEditVideo>(
            [stretch](TEditVideo* d) {
                d->Edit1->setText("notes.txt");
                d->StretchCB->setChecked(stretch);
                d->Width.edit->setText("150");
                d->Height.edit->setText("90");
            },
            1);
        ASSERT_TRUE(form()->editVideoProperties());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "cannot open");
        EXPECT_EQ(panel->size(), stretch ? QSize(100, 80) : QSize(150, 90));
    }
    // The fake's play count stays 0 because an open that failed is never followed by play.
    EXPECT_EQ(media.plays, 0);
}

TEST_F(ObjectDialogs, WebPageHasOneVisibleLineHoweverOftenConfirmed) {
    EXPECT_TRUE(form()->AddWebpage->isEnabled());
    // The address points at the local machine, on a port where no server is expected to answer.
    const QString address = "http://127.0.0.1:9/page.html";
    // The dialog is confirmed twice, through the properties command, to show that a second Ok adds
    // no second visible line.
    for (int round = 0; round < 2; ++round) {
        answerDialog<TEditWebsite>(
            [&](TEditWebsite* d) {
                EXPECT_FALSE(d->Edit1->text().isEmpty());
                d->Edit1->setText(address);
                d->FullScreen->setChecked(true);
            },
            1);
        form()->WebpageProperties1Click();
    }
    EXPECT_EQ(form()->VisibleLines->count("Webpage Visible 1"), 1);
    EXPECT_FALSE(form()->AddWebpage->isEnabled());
    EXPECT_TRUE(form()->WebpageProperties1->isEnabled());
    EXPECT_TRUE(form()->DeleteWebpage1->isEnabled());
    EXPECT_FALSE(form()->Saved);
    const QSize canvas = form()->canvas()->size();
    const QStringList lines = savedLines();
    // With full screen, the page's bounds are the whole canvas: X and Y are 0, the size is the
    // canvas's, and Stretch is 1.
    const QStringList expected = {"Webpage X 0",
                                  "Webpage Y 0",
                                  QStringLiteral("Webpage Height %1").arg(canvas.height()),
                                  QStringLiteral("Webpage Width %1").arg(canvas.width()),
                                  "Webpage Stretch 1",
                                  "Webpage File " + address,
                                  "Webpage Visible 1"};
    // The written lines from "Webpage X 0" onward must be exactly these, in this order and with
    // nothing after them.
    EXPECT_EQ(lines.mid(lines.indexOf("Webpage X 0")), expected) << lines.join('|').toStdString();

    // Deleting removes the visible line and every Webpage line from the saved design, and enables
    // Add again.
    form()->DeleteWebpage1Click();
    EXPECT_EQ(form()->VisibleLines->count("Webpage Visible 1"), 0);
    EXPECT_TRUE(form()->AddWebpage->isEnabled());
    EXPECT_FALSE(form()->DeleteWebpage1->isEnabled());
    EXPECT_FALSE(savedLines().join('|').contains("Webpage"));

    // The next opening starts with the last address.
    answerDialog<TEditWebsite>([&](TEditWebsite* d) { EXPECT_EQ(d->Edit1->text(), address); }, 1);
    form()->AddWebpageClick();
    EXPECT_EQ(form()->VisibleLines->count("Webpage Visible 1"), 1);
}

TEST_F(ObjectDialogs, WebPageAtItsOwnPlaceAndAnAddressThatIsNone) {
    answerDialog<TEditWebsite>(
        [](TEditWebsite* d) {
            d->FullScreen->setChecked(false);
            // With full screen off, the typed position and size become the page's bounds and fill
            // stays false.
            typeBounds(d, 6, 5, 80, 70);
        },
        1);
    form()->AddWebpageClick();
    EXPECT_EQ(model().webState().bounds, QRect(6, 5, 80, 70));
    EXPECT_FALSE(model().webState().fill);

    // A very long address is taken as it is.
    const QString longAddress = "http://127.0.0.1/" + QString(100000, 'a');
    answerDialog<TEditWebsite>([&](TEditWebsite* d) { d->Edit1->setText(longAddress); }, 1);
    form()->AddWebpageClick();
    EXPECT_TRUE(savedLines().contains("Webpage File " + longAddress));

    // Saved is set to true so that each rejected address below can be shown to leave it true.
    form()->Saved = true;
    const QStringList before = savedLines();
    // An empty text, spaces only and an unclosed bracket each give one message and leave the saved
    // lines and the Saved flag unchanged.
    for (const QString& bad : {QString(), QString("   "), QString("http://[::1")}) {
        messages.messages.clear();
        answerDialog<TEditWebsite>([bad](TEditWebsite* d) { d->Edit1->setText(bad); }, 1);
        form()->AddWebpageClick();
        EXPECT_EQ(messages.messages.size(), 1u) << bad.toStdString();
        EXPECT_EQ(savedLines(), before);
        EXPECT_TRUE(form()->Saved);
    }
}

TEST_F(ObjectDialogs, CancelChangesNothing) {
    display::TSImage* image = shownImage(4, picture(work + "/Pics/flag.png"));
    run("Shape 3 Visible 1");
    display::TShape* shape = model().Shapes[3];
    model().VideoPanel->setGeometry(1, 2, 30, 40);
    const QStringList before = savedLines();
    const QRect panel = model().VideoPanel->geometry();
    // Answer 2 ends each dialog as Cancel, as Escape does in the key test, so none of the typed
    // changes may apply.
    answerDialog<TImageEdit>([](TImageEdit* d) { d->Left.edit->setText("77"); }, 2);
    EXPECT_FALSE(form()->editImageProperties(image));
    answerDialog<TEditShape>([](TEditShape* d) { d->Left.edit->setText("77"); }, 2);
    EXPECT_FALSE(form()->editShapeProperties(shape));
    answerDialog<TEditVideo>([](TEditVideo* d) { d->Edit1->setText("clip.avi"); }, 2);
    EXPECT_FALSE(form()->editVideoProperties());
    answerDialog<TEditWebsite>([](TEditWebsite* d) { d->Edit1->setText("http://127.0.0.1/"); }, 2);
    // AddWebpageClick returns nothing, so its Cancel is checked through the unchanged lines and
    // the still enabled Add command.
    form()->AddWebpageClick();
    EXPECT_EQ(savedLines(), before);
    EXPECT_EQ(model().VideoPanel->geometry(), panel);
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_TRUE(form()->Saved);
    EXPECT_TRUE(form()->AddWebpage->isEnabled());
}

TEST_F(ObjectDialogs, ObjectPropertiesOpensTheDialogOfTheSelectedObject) {
    display::TSImage* image = shownImage(5, picture(work + "/Pics/flag.png"));
    run("Shape 4 Visible 1");
    struct Case {
        QObject* object;
        const char* dialog;
    };
    // Each selected object must open its own dialog, identified by the dialog's object name.
    const Case cases[] = {{image, "ImageEdit"}, {model().Shapes[4], "EditShape"}, {model().VideoPanel, "EditVideo"}};
    for (const Case& c : cases) {
        form()->SelectedObject = c.object;
        // The command is enabled by hand because no marking happens here.
        form()->ObjectProperties1->setEnabled(true); // as marking the object does
        QString opened;
        // Answering with the QDialog type catches whichever dialog opens, records its name and
        // cancels it.
        answerDialog<QDialog>([&opened](QDialog* d) { opened = d->objectName(); }, 2);
        form()->ObjectProperties1->trigger();
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
    }
}

TEST_F(ObjectDialogs, SwitchesEnableTheirFieldsAndKeysEndTheDialogs) {
    TImageEdit* image = forms->ImageEdit;
    TEditVideo* video = forms->EditVideo;
    TEditWebsite* web = forms->EditWebsite;
    for (const bool on : {true, false}) {
        image->StretchCB->setChecked(on);
        // For the image, stretch enables the width and height fields with their labels and arrows,
        // while the position fields stay enabled.
        for (const UpDownField* f : {&image->Height, &image->Width})
            EXPECT_EQ(f->edit->isEnabled() && f->label->isEnabled() && f->upDown->isEnabled(), on);
        EXPECT_TRUE(image->Top.edit->isEnabled());
        video->StretchCB->setChecked(on);
        // For the video, stretch works the other way: it disables the position fields and leaves
        // the size fields enabled.
        EXPECT_EQ(video->Top.edit->isEnabled(), !on);
        EXPECT_EQ(video->Left.label->isEnabled(), !on);
        EXPECT_TRUE(video->Height.edit->isEnabled());
        EXPECT_TRUE(video->Width.upDown->isEnabled());
        web->FullScreen->setChecked(on);
        // Full screen on the web page disables all four fields with their labels and arrows.
        for (const UpDownField* f : {&web->Top, &web->Left, &web->Height, &web->Width})
            EXPECT_EQ(f->edit->isEnabled() && f->label->isEnabled() && f->upDown->isEnabled(), !on);
    }
    // The reload arrows span 0 to 32767, the range the number field test relies on.
    EXPECT_EQ(image->Reload.upDown->max(), 32767);
    EXPECT_EQ(image->Reload.upDown->min(), 0);

    // Cancelling the file dialog of Search leaves the edit alone.
    video->Edit1->setText("keep.avi");
    chooseFile(std::nullopt);
    video->SearchClick();
    EXPECT_EQ(video->Edit1->text(), "keep.avi");
    // A chosen file fills the edit with the absolute path, as the file dialog returned it.
    chooseFile(work + "/clip.avi");
    video->SearchClick();
    EXPECT_EQ(video->Edit1->text(), work + "/clip.avi");

    for (const auto& [key, result] : {std::pair{Qt::Key_Return, 1}, {Qt::Key_Escape, 2}}) {
        int got = 0;
        // The key is sent 20 ms later, after exec has started its loop; Return ends the dialog
        // with 1 and Escape with 2. key = key copies the loop binding into the lambda.
        QTimer::singleShot(20, web->Edit1, [&, key = key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(web->Edit1, &press);
        });
        got = web->exec();
        EXPECT_EQ(got, result);
    }
}

// The editor's own player: a file that is not a video is reported within
// the bounded wait, a missing file at once.
TEST_F(ObjectDialogs, RealPlayerReportsFilesThatAreNoVideosWithinTheWait) {
    // An empty factory makes create build the editor's own player; TearDown restores the fake's
    // factory.
    VideoMedia::setFactory({});
    writeFile(work + "/notes.avi", QByteArray(4096, 'x'));
    // The three paths are a file of 4096 'x' bytes named .avi, a file that does not exist, and a
    // name of 100,000 characters.
    for (const QString& path : {work + "/notes.avi", work + "/missing.avi", work + "/" + QString(100000, 'v')}) {
        std::unique_ptr<VideoMedia> player = VideoMedia::create(model());
        QElapsedTimer clock;
        clock.start();
        const QString error = player->open(path);
        // Each open must return within VideoOpenWaitMs plus one second, with an error text and no
        // usable picture size.
        EXPECT_LT(clock.elapsed(), VideoOpenWaitMs + 1000) << path.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.left(80).toStdString();
        EXPECT_FALSE(player->displaySize().isValid() && !player->displaySize().isEmpty());
    }
}

// The web engine starts only when the first web page is added.
TEST_F(ObjectDialogs, AddWebpageStartsTheWebEngine) {
#ifdef VISTREL_ASAN
    GTEST_SKIP() << "web engine not usable under AddressSanitizer";
#endif
    model().setWebBrowserAllowed(true);
    ASSERT_FALSE(model().hasWebBrowser());
    // A cancelled Add must not start the engine; only the confirmed Add below does.
    answerDialog<TEditWebsite>([](TEditWebsite* d) { d->Edit1->setText("about:blank"); }, 2);
    form()->AddWebpageClick();
    EXPECT_FALSE(model().hasWebBrowser());
    answerDialog<TEditWebsite>(
        [](TEditWebsite* d) {
            d->Edit1->setText("about:blank");
            d->FullScreen->setChecked(true);
        },
        1);
    form()->AddWebpageClick();
    ASSERT_TRUE(model().hasWebBrowser());
    QWidget* view = model().webBrowser();
    EXPECT_TRUE(view->isVisibleTo(form()));
    // The full-screen page's view covers the whole canvas and is hidden again by Delete.
    EXPECT_EQ(view->geometry(), form()->canvas()->rect());
    form()->DeleteWebpage1Click();
    EXPECT_FALSE(view->isVisibleTo(form()));
}

// The editor's own player with a playable video: the dialog's Ok opens it,
// the panel takes the picture's size and the design names the file.
TEST_F(ObjectDialogs, RealPlayerOpensAVideoAndThePanelTakesItsSize) {
    VideoMedia::setFactory({});
    // The file is a generated 64 x 48 MJPEG AVI, so the panel's new size can come only from the
    // opened video.
    writeFile(work + "/clip.avi", vistrel::test::mjpegAvi(64, 48, 100, 10, {Qt::red}));
    answerDialog<TEditVideo>([](TEditVideo* d) { d->Edit1->setText("clip.avi"); }, 1);
    ASSERT_TRUE(form()->editVideoProperties());
    EXPECT_TRUE(messages.messages.empty())
        << (messages.messages.empty() ? "" : messages.messages[0].text.toStdString());
    EXPECT_EQ(model().VideoPanel->size(), QSize(64, 48));
    EXPECT_TRUE(model().VideoPanel->isVisibleTo(form()));
    // The saved line names the video relative to the work folder, as typed in the dialog.
    EXPECT_TRUE(savedLines().contains("Video File clip.avi")) << savedLines().join('|').toStdString();
    model().EvaluateCommand("Video Visible 0");
}

} // namespace
} // namespace vistrel::designer
