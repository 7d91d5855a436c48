// Hover zones, corner marks and the drag state of the editor's canvas.
#include "designer/core/canvas_drag.h"
#include "designer/core/design_file.h"
#include "tests/designer/canvas_fixture.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <random>

using namespace vistrel::designer;
using vistrel::test::CanvasTest;

namespace {

// One hover point on an object of the given size, and the cursor its zone must give.
struct ZoneCase {
    int width, height;
    QPoint p;
    CanvasCursor expected;
};

// The strip ends are inclusive: X 30 and 50 are in the right strip, 29 and 51 are not; Y 15 is in
// the bottom strip, 14 is not. A point in both strips takes the corner cursor.
TEST(CanvasHover, ZoneByPositionOverTheObject) {
    const ZoneCase cases[] = {
        // 40 x 20: right strip X 30..50, bottom strip Y 15..25.
        {40, 20, {35, 18}, CanvasCursor::SizeNWSE},
        {40, 20, {35, 5}, CanvasCursor::SizeWE},
        {40, 20, {10, 18}, CanvasCursor::SizeNS},
        {40, 20, {10, 5}, CanvasCursor::HandPoint},
        {40, 20, {29, 5}, CanvasCursor::HandPoint},
        {40, 20, {30, 5}, CanvasCursor::SizeWE},
        {40, 20, {50, 5}, CanvasCursor::SizeWE},
        {40, 20, {51, 5}, CanvasCursor::HandPoint},
        {40, 20, {10, 14}, CanvasCursor::HandPoint},
        {40, 20, {10, 15}, CanvasCursor::SizeNS},
        {40, 20, {10, 25}, CanvasCursor::SizeNS},
        {40, 20, {30, 15}, CanvasCursor::SizeNWSE},
        // The left and top edges have no size zones.
        {40, 20, {0, 0}, CanvasCursor::HandPoint},
        // Narrower than 4 pixels: only X equal to the width is in the strip.
        {3, 40, {3, 5}, CanvasCursor::SizeWE},
        {3, 40, {2, 5}, CanvasCursor::HandPoint},
        {3, 40, {4, 5}, CanvasCursor::HandPoint},
        {3, 3, {3, 3}, CanvasCursor::SizeNWSE},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(hoverZone(c.width, c.height, c.p), c.expected)
            << c.width << "x" << c.height << " at " << c.p.x() << "," << c.p.y();
}

// Every CanvasCursor maps to one Qt shape, and Default maps to the arrow.
TEST(CanvasHover, CursorShapesOfTheWindow) {
    const std::pair<CanvasCursor, Qt::CursorShape> cases[] = {
        {CanvasCursor::Default, Qt::ArrowCursor},
        {CanvasCursor::HandPoint, Qt::PointingHandCursor},
        {CanvasCursor::SizeNWSE, Qt::SizeFDiagCursor},
        {CanvasCursor::SizeWE, Qt::SizeHorCursor},
        {CanvasCursor::SizeNS, Qt::SizeVerCursor},
    };
    for (const auto& [cursor, shape] : cases)
        EXPECT_EQ(cursorShape(cursor), shape);
}

TEST(CanvasMarks, DotsAreCentredOnTheCorners) {
    // Each dot starts 2 pixels before its corner: for (100, 100, 60, 30), left 100 - 2 = 98, right
    // 100 + 60 - 2 = 158, bottom 100 + 30 - 2 = 128.
    EXPECT_EQ(markDots(QRect(100, 100, 60, 30)), (MarkDots{{98, 98}, {158, 98}, {98, 128}, {158, 128}}));
    EXPECT_EQ(markDots(QRect(120, 110, 60, 30)), (MarkDots{{118, 108}, {178, 108}, {118, 138}, {178, 138}}));
    // A 1 x 1 object still gets four dots, at -2 and -1 on each axis.
    EXPECT_EQ(markDots(QRect(0, 0, 1, 1)), (MarkDots{{-2, -2}, {-1, -2}, {-2, -1}, {-1, -1}}));
}

// One drag: hover at a point, press, move with buttons held, as an
// object-coordinate script on an object with the given bounds.
struct DragCase {
    const char* name;
    QRect start;
    QPoint hover;
    Qt::MouseButton press;
    QPoint to;
    Qt::MouseButtons held;
    // The bounds the held move must return, and the mode the press must arm.
    QRect expected;
    DragMode armed;
};

TEST(CanvasDrag, OnePressArmsOneMode) {
    const QRect r(100, 100, 40, 20);
    // The resize cases return the pointer's object coordinates as the new size (corner to (60, 30)
    // gives 60 x 30). A move adds the pointer's travel from the press: (10, 5) to (30, 15) shifts
    // by (20, 10).
    const DragCase cases[] = {
        {"corner", r, {35, 18}, Qt::LeftButton, {60, 30}, Qt::LeftButton, {100, 100, 60, 30}, DragMode::SizeBoth},
        {"right edge", r, {35, 5}, Qt::LeftButton, {70, 5}, Qt::LeftButton, {100, 100, 70, 20}, DragMode::SizeWidth},
        {"bottom edge", r, {10, 18}, Qt::LeftButton, {10, 44}, Qt::LeftButton, {100, 100, 40, 44}, DragMode::SizeHeight},
        {"move", {100, 100, 60, 30}, {10, 5}, Qt::LeftButton, {30, 15}, Qt::LeftButton, {120, 110, 60, 30}, DragMode::Move},
        {"move up left", r, {10, 5}, Qt::LeftButton, {-20, -5}, Qt::LeftButton, {70, 90, 40, 20}, DragMode::Move},
        {"right button", r, {10, 5}, Qt::RightButton, {30, 15}, Qt::RightButton, r, DragMode::None},
        {"middle button", r, {35, 18}, Qt::MiddleButton, {60, 30}, Qt::MiddleButton, r, DragMode::None},
        {"left press, right held", r, {10, 5}, Qt::LeftButton, {30, 15}, Qt::RightButton, r, DragMode::Move},
        {"no button held", r, {35, 18}, Qt::LeftButton, {60, 30}, Qt::NoButton, r, DragMode::SizeBoth},
        // Sizes dragged to 0 or below stay 1 pixel.
        {"corner past the top left", r, {35, 18}, Qt::LeftButton, {-30, 0}, Qt::LeftButton, {100, 100, 1, 1}, DragMode::SizeBoth},
        {"width to 0", r, {35, 5}, Qt::LeftButton, {0, 5}, Qt::LeftButton, {100, 100, 1, 20}, DragMode::SizeWidth},
        {"height below 0", r, {10, 18}, Qt::LeftButton, {10, -400}, Qt::LeftButton, {100, 100, 40, 1}, DragMode::SizeHeight},
    };
    for (const DragCase& c : cases) {
        // A fresh drag for each case, so no mode carries over between cases.
        ObjectDrag drag;
        drag.move(c.start, c.hover, Qt::NoButton);
        drag.press(c.press, c.hover);
        EXPECT_EQ(drag.mode(), c.armed) << c.name;
        EXPECT_EQ(drag.move(c.start, c.to, c.held), c.expected) << c.name;
    }
}

// A second left press arms its own zone's mode without waiting for a release, and a right press
// resets the mode to None.
TEST(CanvasDrag, APressEndsTheModeArmedBefore) {
    // A move armed by one press whose release never reached the object, then
    // a corner press: the drag resizes only and the object stays in place.
    ObjectDrag drag;
    QRect r(100, 100, 40, 20);
    drag.move(r, {10, 5}, Qt::NoButton);
    drag.press(Qt::LeftButton, {10, 5});
    drag.move(r, {35, 18}, Qt::NoButton);
    drag.press(Qt::LeftButton, {35, 18});
    EXPECT_EQ(drag.mode(), DragMode::SizeBoth);
    EXPECT_EQ(drag.move(r, {60, 30}, Qt::LeftButton), QRect(100, 100, 60, 30));

    // A right press (its dialog) arms nothing either.
    drag.press(Qt::RightButton, {35, 18});
    EXPECT_EQ(drag.mode(), DragMode::None);
    EXPECT_EQ(drag.move(r, {60, 30}, Qt::LeftButton), r);
}

TEST(CanvasDrag, ReleaseAndCommandSelectionLeaveNothingArmed) {
    const QRect r(100, 100, 40, 20);
    ObjectDrag drag;
    EXPECT_EQ(drag.mode(), DragMode::None);
    // Before any press, a held move returns the bounds unchanged.
    EXPECT_EQ(drag.move(r, {30, 15}, Qt::LeftButton), r) << "nothing armed at start";

    drag.move(r, {10, 5}, Qt::NoButton);
    drag.press(Qt::LeftButton, {10, 5});
    drag.release(Qt::RightButton);
    // A right release leaves the move armed, and only the left release disarms it.
    EXPECT_EQ(drag.mode(), DragMode::Move) << "only the left release ends the drag";
    drag.release(Qt::LeftButton);
    EXPECT_EQ(drag.move(r, {30, 15}, Qt::LeftButton), r);

    drag.move(r, {10, 5}, Qt::NoButton);
    drag.press(Qt::LeftButton, {10, 5});
    // Selecting by command disarms the drag just as a release does.
    drag.selectByCommand();
    EXPECT_EQ(drag.move(r, {30, 15}, Qt::LeftButton), r);
}

TEST(CanvasDrag, CanvasHoverSetsTheDefaultCursorAndAPressThenMoves) {
    ObjectDrag drag;
    const QRect r(0, 0, 40, 20);
    drag.move(r, {35, 18}, Qt::NoButton);
    EXPECT_EQ(drag.cursor(), CanvasCursor::SizeNWSE);
    // Hovering the bare canvas gives the Default cursor and replaces the corner zone, so the later
    // press arms a move, not a resize, and records its point.
    EXPECT_EQ(drag.hoverCanvas(), CanvasCursor::Default);
    drag.press(Qt::LeftButton, {35, 18});
    EXPECT_EQ(drag.mode(), DragMode::Move);
    EXPECT_EQ(drag.pressPoint(), QPoint(35, 18));
}

TEST(CanvasDrag, FarOutsideTheCanvasStaysWithinTheObjectsBounds) {
    const QRect r(100, 100, 40, 20);
    const int huge = std::numeric_limits<int>::max();
    ObjectDrag drag;
    drag.move(r, {35, 18}, Qt::NoButton);
    drag.press(Qt::LeftButton, {35, 18});
    // A resize toward the int maximum stops at MaxControlSize in each direction.
    EXPECT_EQ(drag.move(r, {huge, huge}, Qt::LeftButton), QRect(100, 100, vistrel::display::MaxControlSize,
                                                               vistrel::display::MaxControlSize));
    drag.move(r, {10, 5}, Qt::NoButton);
    // The travel from -max to +max lies beyond the int range, yet the move places the top left at
    // 4 × MaxControlSize on each axis and keeps the size.
    drag.press(Qt::LeftButton, {-huge, -huge});
    const QRect moved = drag.move(r, {huge, huge}, Qt::LeftButton);
    EXPECT_EQ(moved.topLeft(), QPoint(4 * vistrel::display::MaxControlSize, 4 * vistrel::display::MaxControlSize));
    EXPECT_EQ(moved.size(), r.size());
}

// ---- on the display model: Label0 shown, auto size off, at (100,100), 40x20 ----

class CanvasMouseTest : public CanvasTest {
protected:
    // Label 0 gets fixed bounds so that the object coordinates match the pure drag cases. The line
    // and the counter of 1 stand as if Label 0 had been added, so the next add takes label 1.
    void SetUp() override {
        CanvasTest::SetUp();
        label(0)->setAutoSize(false);
        label(0)->setBounds(100, 100, 40, 20);
        label(0)->setVisible(true);
        visibleLines = {QStringLiteral("Label 0 Visible 1")};
        counters.setNext(ObjectKind::Label, 1);
    }
    CanvasObject label0() { return CanvasObject(label(0)); }
    // Hover then press at p, in Label0's coordinates.
    void pressAt(QPoint p) {
        // The hover comes first because the press arms the zone under p.
        editor->mouseMove(label0(), p, Qt::NoButton);
        editor->mousePress(label0(), Qt::LeftButton, p);
    }
};

TEST_F(CanvasMouseTest, ResizeThenMoveWithTheMarksFollowing) {
    // The corner press sizes the label 40 x 20 to 60 x 30, and its down-right dot follows to 100 +
    // 60 - 2 = 158, 100 + 30 - 2 = 128.
    pressAt({35, 18});
    EXPECT_TRUE(editor->mouseMove(label0(), {60, 30}, Qt::LeftButton));
    EXPECT_EQ(label(0)->bounds(), QRect(100, 100, 60, 30));
    EXPECT_EQ(markDots(editor->selected().bounds()).downRight, QPoint(158, 128));
    editor->mouseRelease(Qt::LeftButton);

    pressAt({10, 5});
    // Pressed at (10, 5) and moved to (30, 15), the label shifts by (20, 10) to (120, 110). After
    // the release, a held move changes nothing.
    EXPECT_TRUE(editor->mouseMove(label0(), {30, 15}, Qt::LeftButton));
    EXPECT_EQ(label(0)->bounds(), QRect(120, 110, 60, 30));
    EXPECT_EQ(editor->mark(editor->selected()), (MarkDots{{118, 108}, {178, 108}, {118, 138}, {178, 138}}));
    editor->mouseRelease(Qt::LeftButton);
    EXPECT_FALSE(editor->mouseMove(label0(), {50, 25}, Qt::LeftButton));
}

TEST_F(CanvasMouseTest, FirstResizeAfterAnAddDoesNotMoveTheObject) {
    const AddResult add = editor->addObject(ObjectKind::Label);
    ASSERT_EQ(add.added, CanvasObject(label(1)));
    label(1)->setAutoSize(false);
    label(1)->setBounds(200, 200, 40, 20);
    // Hover the corner and drag without a press of its own reaching the
    // object first: nothing armed by the add.
    editor->mouseMove(add.added, {35, 18}, Qt::NoButton);
    // The add selected label 1 without arming a drag, so a held move before any press returns
    // false.
    EXPECT_FALSE(editor->mouseMove(add.added, {60, 30}, Qt::LeftButton));
    editor->mouseMove(add.added, {35, 18}, Qt::NoButton);
    editor->mousePress(add.added, Qt::LeftButton, {35, 18});
    EXPECT_TRUE(editor->mouseMove(add.added, {60, 30}, Qt::LeftButton));
    // The resize keeps the top left at (200, 200).
    EXPECT_EQ(label(1)->bounds(), QRect(200, 200, 60, 30));
}

TEST_F(CanvasMouseTest, BareCanvasClickClearsTheSelection) {
    pressAt({10, 5});
    EXPECT_TRUE(editor->hasSelection());
    editor->clearSelection();
    EXPECT_FALSE(editor->hasSelection());
    // Clearing the selection resets the cursor to Default, and a delete then returns false and
    // leaves the label shown.
    EXPECT_EQ(editor->drag().cursor(), CanvasCursor::Default);
    EXPECT_FALSE(editor->deleteSelected()) << "nothing marked: beep";
    EXPECT_TRUE(label(0)->visible());
}

TEST_F(CanvasMouseTest, ShrinkingToNothingKeepsOnePixelOnTheModel) {
    pressAt({35, 18});
    editor->mouseMove(label0(), {-50, -50}, Qt::LeftButton);
    // Dragged past its top left, the label keeps 1 x 1.
    EXPECT_EQ(label(0)->bounds(), QRect(100, 100, 1, 1));
    // Still grabbable: its corner zone is its one pixel.
    editor->mouseRelease(Qt::LeftButton);
    // At 1 x 1, the point (1, 1) equals both the width and the height, so it lies in the corner
    // zone and the press arms a resize.
    pressAt({1, 1});
    EXPECT_EQ(editor->drag().mode(), DragMode::SizeBoth);
    editor->mouseMove(label0(), {30, 10}, Qt::LeftButton);
    EXPECT_EQ(label(0)->bounds(), QRect(100, 100, 30, 10));
}

// An object whose size follows its content (an auto-size label, an
// auto-size image, a video panel that takes its clip's size) keeps the size
// that a size drag gives it: the drag switches the automatic size off, as
// the object's dialog does when its size fields are used, so the saved
// design gives a display the size the canvas shows. A move keeps it on.
TEST_F(CanvasTest, ASizeDragSwitchesTheAutomaticSizeOff) {
    // Hover, press, one held move and a release. The result is whether the held move changed
    // anything.
    const auto dragBy = [&](const CanvasObject& o, QPoint from, QPoint to) {
        editor->mouseMove(o, from, Qt::NoButton);
        editor->mousePress(o, Qt::LeftButton, from);
        const bool changed = editor->mouseMove(o, to, Qt::LeftButton);
        editor->mouseRelease(Qt::LeftButton);
        return changed;
    };
    const CanvasObject l = editor->addObject(ObjectKind::Label).added;
    ASSERT_TRUE(label(0)->autoSize());
    // The size that auto size gave the caption, which a move must keep.
    const QSize text = l.bounds().size();
    // (2, 2) is in the move zone; moved to (12, 7), the label shifts by (10, 5) from (0, 0).
    ASSERT_TRUE(dragBy(l, {2, 2}, {12, 7}));
    EXPECT_TRUE(label(0)->autoSize()) << "a move";
    EXPECT_EQ(l.bounds(), QRect(QPoint(10, 5), text));
    // The point one pixel inside the bottom right corner lies in both strips, so the drag resizes
    // to 120 x 40.
    ASSERT_TRUE(dragBy(l, {text.width() - 1, text.height() - 1}, {120, 40}));
    EXPECT_FALSE(label(0)->autoSize());
    EXPECT_EQ(l.bounds(), QRect(10, 5, 120, 40));

    const CanvasObject i = editor->addImage(writePng("p.png", 12, 8), "p.png").added;
    ASSERT_FALSE(i.isNull());
    image(0)->setStretch(false);
    image(0)->setAutoSize(true);
    ASSERT_EQ(i.bounds().size(), QSize(12, 8));
    // The 12 x 8 image is dragged by its corner to 60 x 40. Auto size goes off and stretch comes
    // on, so the picture fills the new size.
    ASSERT_TRUE(dragBy(i, {11, 7}, {60, 40}));
    EXPECT_FALSE(image(0)->autoSize());
    EXPECT_TRUE(image(0)->stretch()) << "the picture fills the dragged size";
    EXPECT_EQ(i.bounds().size(), QSize(60, 40));

    // A display runs the saved design: the same label and image.
    vistrel::test::CanvasModel wall;
    for (const QString& line : DesignToLines(model(), {}, workDir.path()) + visibleLines)
        wall.model->EvaluateCommand(line);
    EXPECT_EQ(wall.model->Labels[0]->bounds(), label(0)->bounds());
    EXPECT_EQ(wall.model->Images[0]->bounds(), image(0)->bounds());
    EXPECT_TRUE(wall.model->Images[0]->stretch());

    model().VideoPanel->setGeometry(0, 0, 64, 48);
    const CanvasObject v = editor->showVideo();
    // After "Video Stretch 1", videoAutoSize reads false.
    model().EvaluateCommand("Video Stretch 1");
    ASSERT_FALSE(model().videoAutoSize());
    ASSERT_TRUE(dragBy(v, {10, 10}, {20, 20}));
    EXPECT_FALSE(model().videoAutoSize()) << "a move";
    // The move from (10, 10) to (20, 20) put the panel at (10, 10); the corner at (63, 47) dragged
    // to (100, 80) sizes it 100 x 80.
    ASSERT_TRUE(dragBy(v, {63, 47}, {100, 80}));
    EXPECT_TRUE(model().videoAutoSize()) << "saved as \"Video Stretch 0\": the panel keeps its size";
    EXPECT_EQ(v.bounds(), QRect(10, 10, 100, 80));
}

// Collects the areas the surface paints.
class PaintRecorder : public QObject {
public:
    // The filter returns false, so the surface still paints and every painted region is added up.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion painted;
};

TEST_F(CanvasMouseTest, ADragStepRepaintsOnlyTheOldAndNewArea) {
    canvas->surface.show();
    // Processing events before the filter is installed keeps the first show's painting out of the
    // record.
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    canvas->surface.installEventFilter(&recorder);
    pressAt({10, 5});
    // Pressed at (10, 5) and moved to (40, 25), the label moves by (30, 20) from (100, 100) to
    // (130, 120). The repaint may touch only the old and new 40 x 20 areas.
    ASSERT_TRUE(editor->mouseMove(label0(), {40, 25}, Qt::LeftButton));
    QCoreApplication::processEvents();
    const QRegion allowed = QRegion(100, 100, 40, 20) + QRegion(130, 120, 40, 20);
    EXPECT_FALSE(recorder.painted.isEmpty());
    EXPECT_TRUE((recorder.painted - allowed).isEmpty()) << recorder.painted.boundingRect().width() << "x"
                                                         << recorder.painted.boundingRect().height();
    canvas->surface.removeEventFilter(&recorder);
}

} // namespace
