// Bring to front and send to back through the visible lines, and a long
// random run of canvas commands and mouse events.
#include "tests/designer/canvas_fixture.h"

#include <QSet>
#include <random>

using namespace vistrel::designer;
using vistrel::test::CanvasModel;
using vistrel::test::CanvasTest;

namespace {

// Compares channel by channel with a tolerance below 8, so a grabbed pixel of (250, 3, 0) still
// counts as near (255, 0, 0) while any other pure colour is far off.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
}

// Label 0 red, shape 0 green and label 1 blue, overlapping, shown in that
// order: label 0 at the back.
class StackingTest : public CanvasTest {
protected:
    // The three adds make Label 0, Shape 0 and Label 1 in this order, and the editor appends one
    // "Visible 1" line per add to visibleLines, so the lines start in the shown order the first
    // test asserts.
    void SetUp() override {
        CanvasTest::SetUp();
        editor->addObject(ObjectKind::Label);
        editor->addObject(ObjectKind::Shape);
        editor->addObject(ObjectKind::Label);
        // Auto-size off keeps the bounds set below, and an empty caption leaves the label's colour
        // as the only thing drawn in its area.
        for (auto* l : {label(0), label(1)}) {
            l->setAutoSize(false);
            l->setCaption("");
        }
        // Label 0 covers x 50..150, y 50..110, shape 0 x 80..180, y 70..130 and label 1 x
        // 110..210, y 90..150: the point (120, 100) lies in all three, (170, 120) only in shape 0
        // and label 1.
        label(0)->setBounds(50, 50, 100, 60);
        // The pixel checks show 255 drawn as red, 65280 below as green and 16711680 as blue.
        label(0)->setColor(255);
        shape(0)->setBounds(80, 70, 100, 60);
        shape(0)->setBrush({65280, vistrel::display::TBrushStyle::Solid});
        shape(0)->setPen({65280, 1, vistrel::display::TPenStyle::Solid, vistrel::display::TPenMode::Copy});
        label(1)->setBounds(110, 90, 100, 60);
        label(1)->setColor(16711680);
        // Leaves nothing marked, so a restack without a mark returns false in
        // NothingMarkedOrNoVisibleLine.
        editor->clearSelection();
    }
    // Runs the lines on a model of its own, as the display client runs the
    // saved design, and returns its stacking order.
    QStringList orderOfAnotherProgram() const {
        // A fresh model on its own surface shares nothing with the editor's canvas, so only the
        // order of the lines decides the stacking it ends with.
        CanvasModel other;
        for (const QString& line : visibleLines)
            other.model->EvaluateCommand(line);
        return other.shownOrder();
    }
};

TEST_F(StackingTest, BringToFrontAndSendToBackRebuildTheOrder) {
    ASSERT_EQ(visibleLines, (QStringList{"Label 0 Visible 1", "Shape 0 Visible 1", "Label 1 Visible 1"}));
    // Before any restack label 1 is on top, so both overlap points show blue.
    EXPECT_TRUE(near(pixel(120, 100), QColor(0, 0, 255)));
    EXPECT_TRUE(near(pixel(170, 120), QColor(0, 0, 255)));
    // One command after the other, on the order the one before left.
    struct Step {
        bool label; // else shape 0
        int number;
        StackEnd end;
        QStringList lines;
        QStringList order;
        QPoint overlap;
        QColor shown;
    };
    // Traced: label 0 to front moves its line last and shows red at (120, 100); label 1 to back
    // then moves its line first, leaving shape 0 above it at (170, 120), green; shape 0 to front
    // then covers both labels at (120, 100), green again.
    const Step steps[] = {
        {true, 0, StackEnd::Front, {"Shape 0 Visible 1", "Label 1 Visible 1", "Label 0 Visible 1"},
         {"Shape0", "Label1", "Label0"}, {120, 100}, QColor(255, 0, 0)},
        {true, 1, StackEnd::Back, {"Label 1 Visible 1", "Shape 0 Visible 1", "Label 0 Visible 1"},
         {"Label1", "Shape0", "Label0"}, {170, 120}, QColor(0, 255, 0)},
        {false, 0, StackEnd::Front, {"Label 1 Visible 1", "Label 0 Visible 1", "Shape 0 Visible 1"},
         {"Label1", "Label0", "Shape0"}, {120, 100}, QColor(0, 255, 0)},
    };
    for (const Step& s : steps) {
        const CanvasObject object = s.label ? CanvasObject(label(s.number)) : CanvasObject(shape(s.number));
        editor->mark(object);
        EXPECT_TRUE(restack(s.end));
        EXPECT_EQ(visibleLines, s.lines);
        EXPECT_EQ(canvas->shownOrder(), s.order);
        // The second model runs only the lines, so a match shows the lines alone rebuild the order
        // the editor shows.
        EXPECT_EQ(orderOfAnotherProgram(), s.order);
        EXPECT_TRUE(near(pixel(s.overlap.x(), s.overlap.y()), s.shown)) << s.order.join(' ').toStdString();
        EXPECT_EQ(editor->selected(), object) << "the selection stays";
    }
}

// With nothing marked, restack returns false, the case the editor answers with a beep, and the
// lines stay as they were.
TEST_F(StackingTest, NothingMarkedOrNoVisibleLine) {
    const QStringList before = visibleLines;
    EXPECT_FALSE(restack(StackEnd::Front)) << "beep";
    EXPECT_EQ(visibleLines, before);

    // Label 7 is shown directly on the model, so it has no visible line to move: restack still
    // returns true, yet the lines do not change.
    label(7)->setVisible(true);
    editor->mark(CanvasObject(label(7)));
    EXPECT_TRUE(restack(StackEnd::Back)) << "the design counts as changed";
    EXPECT_EQ(visibleLines, before);
}

TEST_F(StackingTest, StackingFreesTheSlotsOfDeletedObjects) {
    // setNext to 150 makes the label table full; after label 1 is deleted, the restack of shape 0
    // leaves the next label number at 1, one past label 0, the only label left, so Add fills slot
    // 1 again.
    counters.setNext(ObjectKind::Label, 150);
    EXPECT_FALSE(counters.canAdd(ObjectKind::Label));
    editor->mark(CanvasObject(label(1)));
    editor->deleteSelected();
    editor->mark(CanvasObject(shape(0)));
    restack(StackEnd::Front);
    EXPECT_EQ(counters.next(ObjectKind::Label), 1);
    EXPECT_TRUE(counters.canAdd(ObjectKind::Label));
    EXPECT_EQ(editor->addObject(ObjectKind::Label).added, CanvasObject(label(1)));
}

TEST_F(CanvasTest, RandomCommandsAndMouseEventsKeepTheCanvasConsistent) {
    const QString good = writePng("good.png", 12, 8);
    const QString bad = writeFile("bad.png", "no picture");
    // The fixed seed makes every run take the same 1000 steps, so a failure can be replayed;
    // points range from -1500 to 1499, far outside the 800 x 600 surface.
    std::mt19937 rng(20261215);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // Picks any slot of the three tables, hidden ones included, so events also hit objects that
    // are not shown.
    auto anyObject = [&]() -> CanvasObject {
        switch (pick(3)) {
        case 0: return CanvasObject(label(pick(150)));
        case 1: return CanvasObject(shape(pick(100)));
        default: return CanvasObject(image(pick(25)));
        }
    };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int step = 0; step < 1000; ++step) {
        const QPoint p(pick(3000) - 1500, pick(3000) - 1500);
        // pick(14) gives 0 to 13, and the default branch takes only 13.
        switch (pick(14)) {
        case 0: editor->addObject(ObjectKind::Label); break;
        case 1: editor->addObject(ObjectKind::Shape); break;
        // bad.png holds no picture data, so good and failed picture loads are both exercised.
        case 2: editor->addImage(pick(2) ? good : bad, "pic.png"); break;
        case 3: editor->mousePress(anyObject(), buttons[pick(3)], p); break;
        case 4:
        // A move targets the marked object when there is one, so left-button moves can drag it.
        case 5: editor->mouseMove(editor->hasSelection() ? editor->selected() : anyObject(), p,
                                  pick(2) ? Qt::LeftButton : Qt::NoButton);
            break;
        case 6: editor->mouseRelease(buttons[pick(3)]); break;
        case 7: editor->deleteSelected(); break;
        case 8: editor->copy(); break;
        case 9: editor->paste(); break;
        case 10: editor->pasteImage(pick(2) ? good : bad, "pic.png"); break;
        case 11: restack(pick(2) ? StackEnd::Front : StackEnd::Back); break;
        case 12: editor->clearSelection(); break;
        default: editor->imageAddCancelled(); break;
        }
    }
    // Each shown object has exactly one visible line and each line shows its object.
    EXPECT_EQ(QSet<QString>(visibleLines.begin(), visibleLines.end()).size(), visibleLines.size());
    // Each shown control's own visible line, found by name; sorted, this list must equal the
    // sorted visible lines, so every shown object has a line and every line a shown object.
    QStringList shownLines;
    for (const QString& name : canvas->shownOrder())
        shownLines.append(CanvasObject(canvas->surface.findChild<vistrel::display::TGraphicControl*>(name)).visibleLine());
    QStringList sortedLines = visibleLines;
    sortedLines.sort();
    shownLines.sort();
    EXPECT_EQ(shownLines, sortedLines);
    // No counter runs past the size of its table.
    for (ObjectKind k : {ObjectKind::Label, ObjectKind::Shape, ObjectKind::Image})
        EXPECT_LE(counters.next(k), ObjectCounters::tableSize(k));
    // Every shown control keeps a size of at least 1 x 1, whatever the mouse did.
    for (const vistrel::display::TGraphicControl* c : canvas->surface.controls()) {
        if (c->visible()) {
            EXPECT_TRUE(c->width() >= 1 && c->height() >= 1) << c->name().toStdString();
        }
    }
    // Another program running the lines stacks the objects the same way.
    CanvasModel other;
    for (const QString& line : visibleLines)
        other.model->EvaluateCommand(line);
    EXPECT_EQ(other.shownOrder(), canvas->shownOrder());
    // Sets every image's reload time to 0 before the fixture takes the canvas down.
    for (auto* i : model().Images)
        i->SetReloadTime(0);
}

} // namespace
