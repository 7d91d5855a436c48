// The editor's canvas in the main form: the mouse over and on objects (posted
// with explicit buttons at points of the object), the marks, the window's
// cursor, the Add items with their limits, Delete, Copy and Paste and the
// stacking commands.
#include "tests/support/qt_print.h"
#include "common/file_dialog.h"
#include "designer/core/canvas_editor.h"
#include "designer/core/design_file.h"
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "tests/designer/editor_forms.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/display/mjpeg_avi.h"
#include "tests/support/event_loop.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::designer {
namespace {

using common::TFileDialog;

// Answers the file dialogs while it lives: the given file, or Cancel for an
// empty one; records the file name each dialog was preset with.
class DialogAnswer {
public:
    explicit DialogAnswer(QString answer) : m_answer(std::move(answer)) {
        m_previous = TFileDialog::setAnswerer([this](const TFileDialog& dialog) -> std::optional<QString> {
            presets << dialog.FileName;
            if (m_answer.isEmpty())
                return std::nullopt;
            return m_answer;
        });
    }
    ~DialogAnswer() { TFileDialog::setAnswerer(std::move(m_previous)); }
    QStringList presets;

private:
    QString m_answer;
    TFileDialog::Answerer m_previous;
};

// Cancels every modal dialog that opens while it lives (a right press opens
// the object's or the design's dialog): the test goes on as after Cancel.
class CancelModalDialogs {
public:
    CancelModalDialogs() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++cancelled;
                dialog->reject();
            }
        });
        m_timer.start();
    }
    int cancelled = 0;

private:
    QTimer m_timer;
};

class CanvasForm : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(platform::Registry::settingsFilePath());
        static int run = 0;
        work = vistrel::test::testRoot() + QStringLiteral("/canvas%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(work + "/pics"));
        ASSERT_TRUE(QDir::setCurrent(work));
        QImage flag(96, 64, QImage::Format_RGB32);
        flag.fill(Qt::blue);
        ASSERT_TRUE(flag.save(work + "/pics/flag.png"));
        writeText(work + "/pics/bad.png", "no picture\n");
        forms = std::make_unique<DesignerForms>();
        test::showPlaced(form());
        ASSERT_NE(form()->Evaluation, nullptr);
    }
    void TearDown() override { forms.reset(); }

    static void writeText(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TForm1* form() const { return forms->Form1.get(); }
    display::TEvaluation& model() const { return *form()->Evaluation; }
    display::TSLabel* label(int n) const { return model().Labels[std::size_t(n)]; }
    QWidget* canvas() const { return form()->canvas(); }

    // Label 0 added, auto size off, at (100, 100) and 40 x 20.
    display::TSLabel* fixtureLabel() {
        form()->AddLabelClick();
        display::TSLabel* l = label(0);
        l->setAutoSize(false);
        l->setBounds(100, 100, 40, 20);
        form()->MarkObject(l);
        return l;
    }

    // A mouse event on the canvas at a point of the object (its own
    // coordinates at the time of the event).
    void mouse(QEvent::Type type, const display::TGraphicControl* object, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons held) {
        canvasMouse(type, object->bounds().topLeft() + p, button, held);
    }
    void canvasMouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(p), QPointF(canvas()->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }
    void hover(const display::TGraphicControl* o, QPoint p) {
        mouse(QEvent::MouseMove, o, p, Qt::NoButton, Qt::NoButton);
    }
    // Hover, press, move with the button held, release.
    void drag(const display::TGraphicControl* o, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        hover(o, from);
        mouse(QEvent::MouseButtonPress, o, from, button, button);
        mouse(QEvent::MouseMove, o, to, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, o, to, button, Qt::NoButton);
    }
    QList<QPoint> dots() const {
        return {form()->DotUpLeft->pos(), form()->DotUpRight->pos(), form()->DotDownLeft->pos(),
                form()->DotDownRight->pos()};
    }
    bool dotsShown() const {
        return form()->DotUpLeft->isVisible() && form()->DotUpRight->isVisible() && form()->DotDownLeft->isVisible() &&
               form()->DotDownRight->isVisible();
    }
    void pressKey(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form(), &press);
    }

    vistrel::test::MessageRecorder messages;
    std::unique_ptr<DesignerForms> forms;
    QString work;
};

TEST_F(CanvasForm, HoverZonesSetTheWindowCursor) {
    const display::TSLabel* l = fixtureLabel();
    const struct {
        QPoint p;
        Qt::CursorShape cursor;
    } cases[] = {
        {{35, 18}, Qt::SizeFDiagCursor},   {{35, 5}, Qt::SizeHorCursor},    {{10, 18}, Qt::SizeVerCursor},
        {{10, 5}, Qt::PointingHandCursor}, {{39, 19}, Qt::SizeFDiagCursor}, {{0, 0}, Qt::PointingHandCursor},
    };
    for (const auto& c : cases) {
        hover(l, c.p);
        EXPECT_EQ(form()->cursor().shape(), c.cursor) << c.p.x() << ',' << c.p.y();
    }
    canvasMouse(QEvent::MouseMove, {400, 400}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasForm, CornerDragResizesOnlyThenAMoveDragMovesWithTheMarks) {
    display::TSLabel* l = fixtureLabel();
    // A resize and a move are changes of the design, which the close
    // question then asks about; a click that moves nothing changes nothing.
    form()->Saved = true;
    // The first drag after an Add resizes and does not also move.
    drag(l, {35, 18}, {60, 30});
    EXPECT_EQ(l->bounds(), QRect(100, 100, 60, 30));
    EXPECT_EQ(form()->DotDownRight->pos(), QPoint(158, 128));
    EXPECT_FALSE(form()->Saved);
    form()->Saved = true;
    drag(l, {10, 5}, {10, 5});
    EXPECT_EQ(l->bounds(), QRect(100, 100, 60, 30));
    EXPECT_TRUE(form()->Saved);
    drag(l, {10, 5}, {30, 15});
    EXPECT_EQ(l->bounds(), QRect(120, 110, 60, 30));
    EXPECT_EQ(dots(), QList<QPoint>({{118, 108}, {178, 108}, {118, 138}, {178, 138}}));
    EXPECT_TRUE(dotsShown());
    EXPECT_FALSE(form()->Moving || form()->SizingBoth || form()->SizingWidth || form()->SizingHeight);
    EXPECT_FALSE(form()->Saved);
    // The marks let the mouse through to the object below.
    for (QWidget* dot : {form()->DotUpLeft, form()->DotDownRight})
        EXPECT_EQ(canvas()->childAt(dot->geometry().center()), nullptr) << dot->objectName().toStdString();
    canvasMouse(QEvent::MouseMove, {121, 111}, Qt::NoButton, Qt::NoButton);
    canvasMouse(QEvent::MouseButtonPress, {121, 111}, Qt::LeftButton, Qt::LeftButton);
    canvasMouse(QEvent::MouseMove, {131, 116}, Qt::NoButton, Qt::LeftButton);
    canvasMouse(QEvent::MouseButtonRelease, {131, 116}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(l->bounds().topLeft(), QPoint(130, 115));
}

TEST_F(CanvasForm, EdgeDragsPastTheObjectKeepOnePixelAndOtherButtonsMoveNothing) {
    display::TSLabel* l = fixtureLabel();
    drag(l, {35, 5}, {-500, 5});
    EXPECT_EQ(l->bounds(), QRect(100, 100, 1, 20));
    l->setBounds(100, 100, 40, 20);
    drag(l, {10, 18}, {10, -30});
    EXPECT_EQ(l->bounds(), QRect(100, 100, 40, 1));
    l->setBounds(100, 100, 40, 20);
    CancelModalDialogs cancel;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        drag(l, {10, 5}, {30, 15}, button);
        drag(l, {35, 18}, {60, 30}, button);
        EXPECT_EQ(l->bounds(), QRect(100, 100, 40, 20)) << int(button);
    }
}

// A right press opens the object's dialog, which takes the release. After
// it the mouse is nobody's: a hover is over what lies under the pointer.
TEST_F(CanvasForm, AfterTheDialogOfARightPressTheHoverFollowsThePointer) {
    display::TSLabel* l = fixtureLabel();
    {
        CancelModalDialogs cancel;
        mouse(QEvent::MouseButtonPress, l, {10, 5}, Qt::RightButton, Qt::RightButton);
        ASSERT_EQ(cancel.cancelled, 1);
    }
    canvasMouse(QEvent::MouseMove, {400, 400}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form()->cursor().shape(), Qt::ArrowCursor);
    // A second label right of the first: its corner zone, not the first's.
    form()->AddLabelClick();
    display::TSLabel* other = label(1);
    other->setAutoSize(false);
    other->setBounds(300, 100, 40, 20);
    hover(other, {35, 18});
    EXPECT_EQ(form()->cursor().shape(), Qt::SizeFDiagCursor);
    drag(other, {35, 18}, {60, 30});
    EXPECT_EQ(other->bounds(), QRect(300, 100, 60, 30));
    EXPECT_EQ(l->bounds(), QRect(100, 100, 40, 20));
}

// A quick second press comes as a double click: it is a press all the same,
// and the drag it starts moves or resizes the object.
TEST_F(CanvasForm, TheSecondPressOfADoubleClickStartsADrag) {
    display::TSLabel* l = fixtureLabel();
    struct Case {
        QPoint at, to;
        QRect expected;
    };
    const Case cases[] = {{{10, 5}, {30, 15}, {120, 110, 40, 20}}, {{35, 18}, {50, 25}, {120, 110, 50, 25}}};
    for (const Case& c : cases) {
        hover(l, c.at);
        mouse(QEvent::MouseButtonPress, l, c.at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, l, c.at, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, l, c.at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, l, c.to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, l, c.to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(l->bounds(), c.expected);
    }
    EXPECT_EQ(form()->DotDownRight->pos(), QPoint(168, 133));
}

TEST_F(CanvasForm, ClickOnTheBareCanvasDropsTheSelection) {
    fixtureLabel();
    EXPECT_TRUE(dotsShown());
    EXPECT_TRUE(form()->ObjectProperties1->isEnabled());
    EXPECT_TRUE(form()->DeleteObjectdel1->isEnabled());
    canvasMouse(QEvent::MouseButtonPress, {400, 400}, Qt::LeftButton, Qt::LeftButton);
    canvasMouse(QEvent::MouseButtonRelease, {400, 400}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form()->DotUpLeft->isVisible());
    EXPECT_EQ(form()->SelectedObject, nullptr);
    EXPECT_FALSE(form()->ObjectProperties1->isEnabled());
    EXPECT_FALSE(form()->DeleteObjectdel1->isEnabled());
    // Delete now only beeps.
    form()->Saved = true;
    pressKey(Qt::Key_Delete);
    EXPECT_TRUE(form()->Saved);
    EXPECT_TRUE(label(0)->visible());
}

// A right press opens the object's dialog before the button comes up: the
// release happens while the dialog blocks the main window and never reaches
// the canvas. The canvas must then not act as if the button were still held
// on the object.
TEST_F(CanvasForm, ObjectDialogFromARightPressEndsThePress) {
    // Through the window system, as the mouse does: the release that comes
    // while the dialog is open is dropped there, and the dialog is cancelled.
    auto rightClickWithDialog = [this](QPoint at) {
        QWindow* window = form()->windowHandle();
        const QPoint p = canvas()->mapTo(form(), at);
        int dialogs = 0;
        QTimer::singleShot(0, [&] {
            QTest::mouseRelease(window, Qt::RightButton, {}, p);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        QTest::mousePress(window, Qt::RightButton, {}, p);
        return dialogs;
    };
    display::TSLabel* l = fixtureLabel();
    ASSERT_EQ(rightClickWithDialog({110, 105}), 1);
    EXPECT_EQ(form()->SelectedObject, l);
    // The bare canvas is the form's again: the arrow cursor, and a click
    // drops the selection.
    canvasMouse(QEvent::MouseMove, {400, 400}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form()->cursor().shape(), Qt::ArrowCursor);
    canvasMouse(QEvent::MouseButtonPress, {400, 400}, Qt::LeftButton, Qt::LeftButton);
    canvasMouse(QEvent::MouseButtonRelease, {400, 400}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form()->SelectedObject, nullptr);
    EXPECT_FALSE(form()->DotUpLeft->isVisible());
    // Another object's hover zones are its own: a press in the middle of a
    // second label (below the first one's right edge) moves it and does not
    // resize it.
    form()->AddLabelClick();
    display::TSLabel* second = label(1);
    second->setAutoSize(false);
    second->setBounds(100, 140, 100, 20);
    ASSERT_EQ(rightClickWithDialog({110, 105}), 1);
    drag(second, {35, 10}, {45, 20});
    EXPECT_EQ(second->bounds(), QRect(110, 150, 100, 20));
}

TEST_F(CanvasForm, AddLabelShowsSelectsAndMarksTheDesignChanged) {
    ASSERT_TRUE(form()->Saved);
    form()->AddLabel->trigger();
    EXPECT_TRUE(label(0)->visible());
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 0 Visible 1"}));
    EXPECT_EQ(form()->SelectedObject, label(0));
    EXPECT_TRUE(dotsShown());
    EXPECT_EQ(dots().last(), label(0)->bounds().bottomRight() + QPoint(1, 1) - QPoint(2, 2));
    EXPECT_TRUE(form()->ObjectProperties1->isEnabled());
    EXPECT_FALSE(form()->Saved);
    form()->AddShape->trigger();
    EXPECT_EQ(form()->NextLabel, 1);
    EXPECT_EQ(form()->NextShape, 1);
    EXPECT_EQ(form()->VisibleLines->last(), "Shape 0 Visible 1");
    EXPECT_EQ(form()->SelectedObject, model().Shapes[0]);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CanvasForm, EachKindStopsAtItsTableSizeAndComesBackWhenSlotsAreFreed) {
    DialogAnswer picture(work + "/pics/flag.png");
    const struct {
        QAction* TForm1::*item;
        int TForm1::*next;
        int size;
        const char* prefix;
        const char* text;
        const char* caption;
    } kinds[] = {
        {&TForm1::AddLabel, &TForm1::NextLabel, 150, "Label", "Maximum Count of Labels reached.",
         "No more Labels available"},
        {&TForm1::AddShape, &TForm1::NextShape, 100, "Shape", "Maximum count of shapes reached.",
         "No more shapes available"},
        {&TForm1::AddImage, &TForm1::NextImage, 25, "Image", "Maximum count of images reached.",
         "No more images available"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.prefix);
        messages.messages.clear();
        QAction* item = form()->*kind.item;
        form()->*kind.next = kind.size - 1;
        item->trigger();
        const QString last = QStringLiteral("%1 %2 Visible 1").arg(kind.prefix).arg(kind.size - 1);
        EXPECT_EQ(form()->VisibleLines->last(), last);
        EXPECT_EQ(form()->SelectedObject->objectName(), QStringLiteral("%1%2").arg(kind.prefix).arg(kind.size - 1));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, kind.text);
        EXPECT_EQ(messages.messages[0].caption, kind.caption);
        EXPECT_FALSE(item->isEnabled());
        // An Add while full shows no slot a second time.
        form()->*kind.next = kind.size;
        (form()->*(kind.item == &TForm1::AddImage ? &TForm1::AddImage : kind.item))->setEnabled(true);
        if (kind.item == &TForm1::AddImage)
            form()->AddImageClick();
        else if (kind.item == &TForm1::AddShape)
            form()->AddShapeClick();
        else
            form()->AddLabelClick();
        EXPECT_EQ(form()->VisibleLines->count(last), 1);
        EXPECT_EQ(messages.messages.size(), 2u);
        // Freed slots (a new design sets the counters back) bring the item back.
        form()->*kind.next = 0;
        form()->UpdateAddItems();
        EXPECT_TRUE(item->isEnabled());
    }
    // The picture dialog is not shown while every image slot is in use.
    form()->NextImage = 25;
    const qsizetype asked = picture.presets.size();
    form()->AddImageClick();
    EXPECT_EQ(picture.presets.size(), asked);
}

TEST_F(CanvasForm, AddImageLoadsThePictureOrReportsItOrSelectsTheLastOnCancel) {
    {
        DialogAnswer answer(work + "/pics/flag.png");
        EXPECT_TRUE(form()->AddImageClick());
    }
    const display::TSImage* image = model().Images[0];
    EXPECT_TRUE(image->visible());
    EXPECT_EQ(QDir::cleanPath(image->FileName), QDir::cleanPath(work + "/pics/flag.png"));
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Image 0 Visible 1"}));
    EXPECT_EQ(form()->NextImage, 1);
    form()->Saved = true;
    {
        DialogAnswer answer(work + "/pics/bad.png");
        EXPECT_FALSE(form()->AddImageClick());
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Could not read picture. Wrong format?");
    EXPECT_EQ(messages.messages[0].caption, "Error reading picture");
    EXPECT_EQ(form()->NextImage, 1);
    EXPECT_EQ(form()->VisibleLines->size(), 1);
    EXPECT_TRUE(model().Images[1]->FileName.isEmpty());
    EXPECT_FALSE(model().Images[1]->visible());
    EXPECT_TRUE(form()->Saved);
    DialogAnswer cancel(QString{});
    form()->NextImage = 3;
    EXPECT_FALSE(form()->AddImageClick());
    EXPECT_EQ(form()->SelectedObject, model().Images[2]);
    form()->FormClick();
    form()->NextImage = 0;
    EXPECT_FALSE(form()->AddImageClick());
    EXPECT_EQ(form()->SelectedObject, nullptr);
}

TEST_F(CanvasForm, DeleteKeyHidesTheObjectAndKeepsTheCounter) {
    for (int i = 0; i < 6; ++i)
        form()->AddLabelClick();
    form()->MarkObject(label(5));
    form()->Saved = true;
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(label(5)->visible());
    EXPECT_FALSE(form()->VisibleLines->contains("Label 5 Visible 1"));
    EXPECT_EQ(form()->VisibleLines->size(), 5);
    EXPECT_FALSE(form()->DotUpLeft->isVisible());
    EXPECT_EQ(form()->SelectedObject, nullptr);
    EXPECT_FALSE(form()->DeleteObjectdel1->isEnabled());
    EXPECT_FALSE(form()->Saved);
    form()->AddLabelClick();
    EXPECT_TRUE(label(6)->visible());
    EXPECT_FALSE(label(5)->visible());
    // The menu item does the same.
    form()->DeleteObjectdel1->trigger();
    EXPECT_FALSE(label(6)->visible());
}

// A design may show an object by more than one visible line, or by one
// written otherwise (a blank after it, from a hand-made file or the script):
// a deleted object keeps none of them, so the saved design does not show
// it again.
TEST_F(CanvasForm, DeleteRemovesEveryVisibleLineOfTheObject) {
    writeText(work + "/lines.txt", "Label 0 Text a\r\nLabel 1 Text b\r\nLabel 0 Visible 1\r\nLabel 1 Visible 1 \r\n"
                                   "Shape 0 Visible 1\r\nLabel 0 Visible 1\r\n");
    form()->OpenDesignFile(work + "/lines.txt");
    ASSERT_TRUE(label(0)->visible());
    ASSERT_TRUE(label(1)->visible());
    for (int n : {0, 1}) {
        form()->MarkObject(label(n));
        form()->DeleteObjectdel1Click();
    }
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Shape 0 Visible 1"}));
    ASSERT_TRUE(form()->WriteDesignFile(work + "/saved.txt"));
    form()->OpenDesignFile(work + "/saved.txt");
    EXPECT_FALSE(label(0)->visible());
    EXPECT_FALSE(label(1)->visible());
    EXPECT_TRUE(model().Shapes[0]->visible());
}

TEST_F(CanvasForm, BringToFrontAndSendToBackRestackTheLinesAndThePixels) {
    form()->AddLabelClick();
    form()->AddShapeClick();
    form()->AddLabelClick();
    display::TSLabel* l0 = label(0);
    l0->setAutoSize(false);
    l0->setTransparent(false);
    l0->setColor(255);
    l0->setBounds(50, 50, 60, 40);
    model().Shapes[0]->setBrush({65280, display::TBrushStyle::Solid});
    model().Shapes[0]->setBounds(70, 60, 60, 40);
    label(1)->setBounds(300, 300, 20, 20);
    ASSERT_EQ(*form()->VisibleLines, QStringList({"Label 0 Visible 1", "Shape 0 Visible 1", "Label 1 Visible 1"}));
    const QPoint overlap(90, 75);
    const auto pixel = [&] { return canvas()->grab().toImage().pixelColor(overlap); };
    EXPECT_EQ(pixel(), QColor(0, 255, 0));
    form()->MarkObject(l0);
    form()->Saved = true;
    form()->BringtoFront1->trigger();
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Shape 0 Visible 1", "Label 1 Visible 1", "Label 0 Visible 1"}));
    EXPECT_EQ(pixel(), QColor(255, 0, 0));
    EXPECT_FALSE(form()->Saved);
    EXPECT_EQ(form()->SelectedObject, l0);
    form()->MarkObject(label(1));
    form()->Sendtoback1->trigger();
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 1 Visible 1", "Shape 0 Visible 1", "Label 0 Visible 1"}));
    EXPECT_EQ(form()->NextLabel, 2);
    EXPECT_EQ(form()->NextShape, 1);
    // Nothing selected: nothing changes.
    form()->FormClick();
    form()->Saved = true;
    form()->BringtoFront1->trigger();
    EXPECT_TRUE(form()->Saved);
}

// A design can show an object by a line that is not its usual visible line
// ("Visible 2"): stacking it finds no line to move and must leave the next
// numbers as the opened design set them, so that Add never shows an object
// that is already in the design.
TEST_F(CanvasForm, StackingAnObjectWithoutItsVisibleLineKeepsTheNextNumbers) {
    writeText(work + "/odd.txt", "Label 0 Text a\r\nLabel 1 Text b\r\nLabel 0 Visible 1\r\nLabel 1 Visible 2\r\n");
    form()->OpenDesignFile(work + "/odd.txt");
    ASSERT_TRUE(label(1)->visible());
    ASSERT_EQ(form()->NextLabel, 2);
    for (QAction* command : {form()->BringtoFront1, form()->Sendtoback1}) {
        form()->MarkObject(label(1));
        command->trigger();
        EXPECT_EQ(form()->NextLabel, 2) << command->objectName().toStdString();
    }
    form()->AddLabelClick();
    EXPECT_TRUE(label(2)->visible());
    EXPECT_EQ(form()->VisibleLines->count("Label 0 Visible 1"), 1);
}

// An object shown by more than one visible line, or by one written
// otherwise, is stacked all the same: all its lines move together.
TEST_F(CanvasForm, StackingMovesEveryVisibleLineOfTheObject) {
    writeText(work + "/lines.txt", "Label 0 Visible 1\r\nShape 0 Visible 1\r\nLabel 1 Visible 1\r\n"
                                   "Label 0 Visible 1 \r\nShape 1 Visible 1\r\n");
    form()->OpenDesignFile(work + "/lines.txt");
    const auto order = [&] {
        QStringList names;
        for (const display::TGraphicControl* c : form()->canvas()->controls())
            if (c->visible())
                names << c->name();
        return names;
    };
    ASSERT_EQ(order(), QStringList({"Shape0", "Label1", "Label0", "Shape1"}));
    form()->MarkObject(label(0));
    form()->Sendtoback1->trigger();
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 0 Visible 1", "Label 0 Visible 1 ", "Shape 0 Visible 1",
                                                  "Label 1 Visible 1", "Shape 1 Visible 1"}));
    EXPECT_EQ(order(), QStringList({"Label0", "Shape0", "Label1", "Shape1"}));
    form()->BringtoFront1->trigger();
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Shape 0 Visible 1", "Label 1 Visible 1", "Shape 1 Visible 1",
                                                  "Label 0 Visible 1", "Label 0 Visible 1 "}));
    EXPECT_EQ(order(), QStringList({"Shape0", "Label1", "Shape1", "Label0"}));
}

// A design may hide the display client's window or its control panel: the
// editor keeps those lines for the file but never runs them on itself, also
// not when the stacking commands run the visible lines again.
TEST_F(CanvasForm, StackingDoesNotRunTheDesignsWindowLinesOnTheEditor) {
    writeText(work + "/hide.txt", "Label 0 Visible 1\r\nShape 0 Visible 1\r\nClient Visible 0\r\n"
                                  "Application Visible 0\r\n");
    form()->OpenDesignFile(work + "/hide.txt");
    ASSERT_TRUE(form()->isVisible());
    form()->MarkObject(label(0));
    form()->BringtoFront1->trigger();
    EXPECT_TRUE(form()->isVisible());
    form()->Sendtoback1->trigger();
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 0 Visible 1", "Shape 0 Visible 1", "Client Visible 0",
                                                  "Application Visible 0"}));
}

// A visible line of a number past the table shows nothing: the next
// numbers after stacking are those that opening the design gave.
TEST_F(CanvasForm, StackingPassesOverVisibleLinesOfNumbersPastTheTables) {
    writeText(work + "/past.txt", "Label 0 Visible 1\r\nLabel 200 Visible 1\r\nShape 100 Visible 1\r\n"
                                  "Image 25 Visible 1\r\n");
    form()->OpenDesignFile(work + "/past.txt");
    ASSERT_EQ(form()->NextLabel, 1);
    form()->MarkObject(label(0));
    form()->BringtoFront1->trigger();
    EXPECT_EQ(form()->NextLabel, 1);
    EXPECT_EQ(form()->NextShape, 0);
    EXPECT_EQ(form()->NextImage, 0);
    for (QAction* add : {form()->AddLabel, form()->AddShape, form()->AddImage})
        EXPECT_TRUE(add->isEnabled()) << add->objectName().toStdString();
}

// Stacking runs the whole design as Save writes it, not only its visible
// lines: with "Clear Client" on, the slot of a deleted object goes back to
// the presets, so the label that an Add puts into that slot afterwards is a
// new one (its preset caption and place), as on the display.
TEST_F(CanvasForm, StackingRunsTheWholeDesignSoAFreedSlotComesBackNew) {
    form()->NewDesign->ClearClientCB->setChecked(true);
    for (int n = 0; n < 3; ++n)
        form()->AddLabelClick();
    for (const char* line : {"Label 2 Text Old", "Label 2 X 300", "Label 2 Y 200"})
        model().EvaluateCommand(QString::fromLatin1(line));
    form()->MarkObject(label(2));
    form()->DeleteObjectdel1Click();
    form()->MarkObject(label(0));
    form()->BringtoFront1Click();
    EXPECT_EQ(*form()->VisibleLines, QStringList({"Label 1 Visible 1", "Label 0 Visible 1"}));
    ASSERT_EQ(form()->NextLabel, 2);
    EXPECT_EQ(form()->SelectedObject, label(0));
    EXPECT_TRUE(label(0)->visible());
    EXPECT_TRUE(label(1)->visible());

    form()->AddLabelClick();
    EXPECT_EQ(label(2)->caption(), "Label2");
    EXPECT_EQ(label(2)->bounds().topLeft(), QPoint(8, 8));
    // The canvas shows what the saved design shows on a display.
    const QStringList saved = DesignToLines(model(), form()->designSwitches(), form()->WorkDir) + *form()->VisibleLines;
    EXPECT_FALSE(saved.contains("Label 2 Text Old")) << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.contains("Label 2 Text Label2")) << saved.join('\n').toStdString();
}

TEST_F(CanvasForm, PasteCarriesTheCopiedLabelsCurrentValuesFourPixelsOn) {
    display::TSLabel* l0 = label(0);
    form()->AddLabelClick();
    l0->setAutoSize(false);
    l0->setBounds(10, 20, 40, 20);
    l0->setCaption("Home");
    l0->ChangeEvent = 0;
    l0->Content = 58;
    l0->Position = 6;
    l0->Number = 3;
    form()->MarkObject(l0);
    form()->Copy1->trigger();
    l0->setCaption("Guest");
    form()->PasteV1->trigger();
    display::TSLabel* pasted = label(1);
    EXPECT_TRUE(pasted->visible());
    EXPECT_EQ(pasted->bounds(), QRect(14, 24, 40, 20));
    EXPECT_EQ(pasted->caption(), "Guest");
    EXPECT_EQ(pasted->Content, 58);
    EXPECT_EQ(pasted->Position, 6);
    EXPECT_EQ(pasted->Number, 3);
    EXPECT_EQ(form()->SelectedObject, pasted);
    EXPECT_EQ(form()->VisibleLines->last(), "Label 1 Visible 1");
    // The copied label deleted: a paste still carries its values.
    form()->MarkObject(l0);
    form()->DeleteObjectdel1Click();
    form()->PasteV1Click();
    EXPECT_TRUE(label(2)->visible());
    EXPECT_EQ(label(2)->caption(), "Guest");
    // Copy with nothing selected turns Paste off and pastes nothing.
    form()->FormClick();
    form()->Copy1Click();
    EXPECT_FALSE(form()->PasteV1->isEnabled());
    form()->PasteV1Click();
    EXPECT_FALSE(label(3)->visible());
}

TEST_F(CanvasForm, ImagePasteAsksForThePictureFirst) {
    {
        DialogAnswer answer(work + "/pics/flag.png");
        ASSERT_TRUE(form()->AddImageClick());
    }
    display::TSImage* copied = model().Images[0];
    copied->setAutoSize(false);
    copied->setBounds(30, 40, 50, 30);
    copied->Content = 7;
    copied->SetReloadTime(5);
    form()->MarkObject(copied);
    form()->Copy1Click();
    {
        DialogAnswer cancel(QString{});
        form()->PasteV1Click();
        ASSERT_EQ(cancel.presets.size(), 1);
        EXPECT_EQ(QDir::cleanPath(cancel.presets[0]), QDir::cleanPath(work + "/pics/flag.png"));
    }
    EXPECT_FALSE(model().Images[1]->visible());
    EXPECT_EQ(form()->NextImage, 1);
    DialogAnswer confirm(work + "/pics/flag.png");
    form()->PasteV1Click();
    display::TSImage* pasted = model().Images[1];
    EXPECT_TRUE(pasted->visible());
    EXPECT_EQ(pasted->bounds(), QRect(34, 44, 50, 30));
    EXPECT_EQ(pasted->Content, 7);
    EXPECT_EQ(pasted->GetReloadTime(), 5);
    EXPECT_EQ(form()->VisibleLines->last(), "Image 1 Visible 1");
}

// Add Video with the editor's own player and a playable clip, again and
// again (a new file each time, so that each add opens one): every add shows
// the clip at the canvas's corner in its own size and plays it, with no
// error. Between the adds the video is deleted. A file that was no video
// before says nothing about them.
TEST_F(CanvasForm, AddVideoOpensAPlayableClipEveryTime) {
    writeText(work + "/notes.avi", "no video\n");
    {
        DialogAnswer answer(work + "/notes.avi");
        form()->AddVideo->trigger();
        ASSERT_EQ(messages.messages.size(), 1u);
        ASSERT_TRUE(form()->AddVideo->isEnabled());
        messages.messages.clear();
    }
    constexpr int Adds = 5;
    const QList<QColor> colours = {Qt::red, Qt::blue, Qt::green};
    for (int n = 0; n < Adds; ++n) {
        const QColor colour = colours[n % colours.size()];
        const QString clip = work + QStringLiteral("/clip%1.avi").arg(n);
        writeText(clip, vistrel::test::mjpegAvi(64, 48, 50, 25, {colour}));
        DialogAnswer answer(clip);
        form()->AddVideo->trigger();
        ASSERT_TRUE(messages.messages.empty()) << "add " << n << ": " << messages.messages[0].text.toStdString();
        display::TVideoPanel* panel = model().VideoPanel;
        ASSERT_FALSE(panel->isHidden()) << "add " << n;
        EXPECT_EQ(panel->geometry(), QRect(0, 0, 64, 48)) << "add " << n;
        EXPECT_FALSE(form()->AddVideo->isEnabled());
        EXPECT_EQ(form()->VisibleLines->count("Video Visible 1"), 1);
        EXPECT_EQ(form()->SelectedObject, panel);
        EXPECT_FALSE(form()->Saved);
        // The panel shows this clip's pictures (bounded wait), and no error
        // comes after the add either.
        const auto showsClip = [&] {
            const QImage& frame = panel->currentFrame();
            if (frame.isNull())
                return false;
            const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
            return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                   std::abs(c.blue() - colour.blue()) < 40;
        };
        EXPECT_TRUE(vistrel::test::pumpUntil(showsClip, vistrel::test::HangMs)) << "add " << n;
        const QMediaPlayer* player = model().MediaPlayer;
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->error(), QMediaPlayer::NoError) << "add " << n << ": " << player->errorString().toStdString();
        ASSERT_TRUE(messages.messages.empty()) << "add " << n << ": " << messages.messages[0].text.toStdString();
        form()->DeleteObjectdel1Click();
        ASSERT_TRUE(form()->AddVideo->isEnabled());
        form()->Saved = true;
    }
}

TEST_F(CanvasForm, AVideoThatCannotBeOpenedIsReportedAndTheAddUndone) {
    writeText(work + "/x.txt", "no video\n");
    DialogAnswer answer(work + "/x.txt");
    form()->AddVideo->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(messages.messages[0].text.isEmpty());
    EXPECT_TRUE(model().VideoPanel->isHidden());
    EXPECT_TRUE(form()->AddVideo->isEnabled());
    EXPECT_FALSE(form()->VisibleLines->contains("Video Visible 1"));
    EXPECT_EQ(form()->SelectedObject, nullptr);
}

TEST_F(CanvasForm, DeletingTheVideoBringsAddVideoBack) {
    form()->canvasEditor()->showVideo();
    form()->AddVideo->setEnabled(false);
    form()->MarkObject(model().VideoPanel);
    pressKey(Qt::Key_Delete);
    EXPECT_TRUE(model().VideoPanel->isHidden());
    EXPECT_TRUE(form()->AddVideo->isEnabled());
    EXPECT_TRUE(form()->VisibleLines->isEmpty());
    // A copied video pastes nothing.
    form()->canvasEditor()->showVideo();
    form()->MarkObject(model().VideoPanel);
    form()->Copy1Click();
    const QStringList before = *form()->VisibleLines;
    form()->PasteV1Click();
    EXPECT_EQ(*form()->VisibleLines, before);
}

// A seeded walk of commands and mouse events, also far outside the canvas,
// then save, clear, reopen and save again: both files hold the same lines.
TEST_F(CanvasForm, RandomCommandsAndMouseEventsThenSaveAndReopen) {
    QRandomGenerator random(22);
    const auto point = [&] {
        const int far = random.bounded(10) == 0 ? 100000 : 900;
        return QPoint(random.bounded(-far, far), random.bounded(-far, far));
    };
    const std::array<QAction*, 7> commands{form()->AddLabel,   form()->AddShape, form()->DeleteObjectdel1,
                                           form()->Copy1,      form()->PasteV1,  form()->BringtoFront1,
                                           form()->Sendtoback1};
    const std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    CancelModalDialogs cancel;
    Qt::MouseButtons held = Qt::NoButton;
    for (int step = 0; step < 1000; ++step) {
        const int what = random.bounded(12);
        if (what < 7) {
            commands[std::size_t(what)]->trigger();
        } else if (what < 9) {
            canvasMouse(QEvent::MouseMove, point(), Qt::NoButton, held);
        } else if (what < 10 || held == Qt::NoButton) {
            const Qt::MouseButton b = buttons[std::size_t(random.bounded(3))];
            held |= b;
            canvasMouse(QEvent::MouseButtonPress, point(), b, held);
        } else {
            const Qt::MouseButton b = buttons[std::size_t(random.bounded(3))];
            held &= ~Qt::MouseButtons(b);
            canvasMouse(QEvent::MouseButtonRelease, point(), b, held);
        }
    }
    const auto save = [&](const QString& path) {
        EditorState state;
        state.VisibleLines = *form()->VisibleLines;
        state.NextLabel = form()->NextLabel;
        state.NextShape = form()->NextShape;
        state.NextImage = form()->NextImage;
        QStringList lines;
        EXPECT_TRUE(saveDesign(model(), path, DesignSwitches{}, state, work, lines).ok());
        return lines;
    };
    ASSERT_GE(form()->VisibleLines->size(), 10);
    const QStringList saved = save(work + "/walk.txt");
    form()->canvasEditor()->clearDesign();
    QStringList lines;
    DesignSwitches switches;
    EditorState state;
    ASSERT_TRUE(openDesign(model(), work + "/walk.txt", work, lines, switches, state).ok());
    *form()->VisibleLines = state.VisibleLines;
    EXPECT_EQ(save(work + "/again.txt"), saved);
}

// The last slot of a kind is filled by Paste as by Add; then the kind is full.
TEST_F(CanvasForm, PasteFillsTheLastSlotAndThenReportsTheLimit) {
    form()->AddShapeClick();
    form()->Copy1Click();
    form()->NextShape = 99;
    form()->PasteV1Click();
    EXPECT_TRUE(model().Shapes[99]->visible());
    EXPECT_EQ(form()->VisibleLines->last(), "Shape 99 Visible 1");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Maximum count of shapes reached.");
    EXPECT_FALSE(form()->AddShape->isEnabled());
    form()->PasteV1Click();
    EXPECT_EQ(form()->VisibleLines->count("Shape 99 Visible 1"), 1);
    EXPECT_EQ(messages.messages.size(), 2u);
    // Stacking recomputes the counters from the shown objects: slots free again.
    form()->MarkObject(model().Shapes[99]);
    form()->DeleteObjectdel1Click();
    form()->MarkObject(model().Shapes[0]);
    form()->BringtoFront1Click();
    EXPECT_EQ(form()->NextShape, 1);
    EXPECT_TRUE(form()->AddShape->isEnabled());
}

} // namespace
} // namespace vistrel::designer
