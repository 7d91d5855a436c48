// Adding objects with their limits, delete, copy and paste on the canvas.
#include "tests/designer/canvas_fixture.h"

using namespace vistrel::designer;
using vistrel::test::CanvasTest;

namespace {

struct KindCase {
    ObjectKind kind;
    int size;
    MessageEntry limit;
    const char* word;
};
const KindCase Kinds[] = {
    {ObjectKind::Label, 150, {8, 9}, "Label"},
    {ObjectKind::Shape, 100, {10, 11}, "Shape"},
    {ObjectKind::Image, 25, {12, 13}, "Image"},
};

// The first add of a kind takes slot 0, is shown and selected, and returns no message; a second
// kind keeps its own counter, so the Shape add also takes slot 0 while Label's counter stays at 1.
TEST_F(CanvasTest, AddShowsTheNextSlotAndSelectsIt) {
    const AddResult first = editor->addObject(ObjectKind::Label);
    EXPECT_EQ(first.added, CanvasObject(label(0)));
    EXPECT_FALSE(first.message.has_value());
    EXPECT_TRUE(label(0)->visible());
    EXPECT_EQ(editor->selected(), CanvasObject(label(0)));
    // An add selects the object but arms no drag, so a later held mouse move cannot move it before
    // a press of its own.
    EXPECT_EQ(editor->drag().mode(), DragMode::None);

    const AddResult second = editor->addObject(ObjectKind::Shape);
    EXPECT_EQ(second.added, CanvasObject(shape(0)));
    // visibleLines gains one "Kind N Visible 1" line per shown object, in the order of the adds.
    EXPECT_EQ(visibleLines, (QStringList{"Label 0 Visible 1", "Shape 0 Visible 1"}));
    EXPECT_EQ(canvas->shownOrder(), (QStringList{"Label0", "Shape0"})) << "the added object lies in front";
    EXPECT_EQ(counters.next(ObjectKind::Label), 1);
    EXPECT_EQ(counters.next(ObjectKind::Shape), 1);
}

// For each kind the counter is set one below its size (Label 149, Shape 99, Image 24), so the add
// fills the last slot and returns the limit message with it; a second add returns no object, the
// same message, and no new or repeated line.
TEST_F(CanvasTest, LastSlotIsAddedWithTheLimitMessageAndNoSlotTwice) {
    const QString picture = writePng("p.png", 8, 8);
    for (const KindCase& k : Kinds) {
        counters.setNext(k.kind, k.size - 1);
        const QString last = QStringLiteral("%1 %2 Visible 1").arg(k.word).arg(k.size - 1);
        // An image is added only through its picture file, so the image case goes through addImage
        // and the others through addObject.
        const AddResult add = k.kind == ObjectKind::Image ? editor->addImage(picture, "p.png") : editor->addObject(k.kind);
        ASSERT_FALSE(add.added.isNull()) << k.word;
        EXPECT_EQ(add.added.number(), k.size - 1);
        EXPECT_TRUE(add.added.visible());
        EXPECT_EQ(add.message, k.limit) << k.word;
        EXPECT_EQ(visibleLines.count(last), 1);
        EXPECT_EQ(editor->selected(), add.added);
        // With the counter at the size, canAdd is false for that kind.
        EXPECT_FALSE(counters.canAdd(k.kind)) << "the Add item is disabled";

        // Asked again (a menu shortcut, a paste): nothing new is shown.
        const qsizetype lines = visibleLines.size();
        const AddResult again = k.kind == ObjectKind::Image ? editor->addImage(picture, "p.png") : editor->addObject(k.kind);
        EXPECT_TRUE(again.added.isNull()) << k.word;
        EXPECT_EQ(again.message, k.limit);
        EXPECT_EQ(visibleLines.size(), lines);
        EXPECT_EQ(visibleLines.count(last), 1) << k.word << ": a slot shown twice";
    }
}

// setNext to the size disables each kind; recompute then rebuilds every counter from the lines,
// and reset returns every counter to 0.
TEST_F(CanvasTest, AddItemsComeBackWhenSlotsAreFreed) {
    for (const KindCase& k : Kinds) {
        counters.setNext(k.kind, k.size);
        EXPECT_FALSE(counters.canAdd(k.kind));
    }
    // Reading lines that show fewer objects (a design, the script, stacking).
    counters.recompute({"Label 3 Visible 1", "Shape 99 Visible 1", "Image 7 Visible 1", "Label 149 Visible 0"});
    EXPECT_EQ(counters.next(ObjectKind::Label), 150) << "a kept hidden line counts as in the original";
    EXPECT_EQ(counters.next(ObjectKind::Shape), 100);
    EXPECT_EQ(counters.next(ObjectKind::Image), 8);
    EXPECT_TRUE(counters.canAdd(ObjectKind::Image));
    // "Label x", the video line and "Shape -4" count for nothing, so Label takes 3 + 1 = 4 and
    // Shape, left with no line, falls back to 0.
    counters.recompute({"Label 3 Visible 1", "Label x Visible 1", "Video Visible 1", "Shape -4 Visible 1"});
    EXPECT_EQ(counters.next(ObjectKind::Label), 4);
    EXPECT_EQ(counters.next(ObjectKind::Shape), 0);
    EXPECT_TRUE(counters.canAdd(ObjectKind::Label));
    EXPECT_EQ(editor->addObject(ObjectKind::Label).added, CanvasObject(label(4)));
    // A new design.
    counters.setNext(ObjectKind::Label, 150);
    counters.reset();
    EXPECT_TRUE(counters.canAdd(ObjectKind::Label));
    EXPECT_EQ(editor->addObject(ObjectKind::Label).added, CanvasObject(label(0)));
}

// Slot 149 is filled by setting the counter to it and adding, so labels are at their limit before
// the clear.
TEST_F(CanvasTest, ClearDesignEmptiesTheCanvasAndFreesEverySlot) {
    for (int i = 0; i < 3; ++i)
        editor->addObject(ObjectKind::Shape);
    // The caption is changed away from its preset so that the clear can be seen to restore it.
    label(149)->setCaption("used before");
    counters.setNext(ObjectKind::Label, 149);
    editor->addObject(ObjectKind::Label);
    ASSERT_FALSE(counters.canAdd(ObjectKind::Label));
    // After the clear, no line is shown, no object is in the shown order, nothing is selected,
    // every counter is 0, and the next add takes slot 0 again.
    editor->clearDesign();
    EXPECT_TRUE(visibleLines.isEmpty());
    EXPECT_TRUE(canvas->shownOrder().isEmpty());
    EXPECT_FALSE(editor->hasSelection());
    for (const KindCase& k : Kinds)
        EXPECT_EQ(counters.next(k.kind), 0) << k.word;
    EXPECT_EQ(label(149)->caption(), "Label149") << "reset to the presets";
    EXPECT_EQ(editor->addObject(ObjectKind::Label).added, CanvasObject(label(0)));
}

// setNext clamps its value to 0 through the kind's size: 400 becomes 150 and -3 becomes 0. A
// counter at 150 refuses the add with a null object.
TEST_F(CanvasTest, CountersFromOutsideStayInsideTheTables) {
    counters.setNext(ObjectKind::Label, 400);
    EXPECT_EQ(counters.next(ObjectKind::Label), 150);
    counters.setNext(ObjectKind::Image, -3);
    EXPECT_EQ(counters.next(ObjectKind::Image), 0);
    EXPECT_TRUE(editor->addObject(ObjectKind::Label).added.isNull());
}

// The picture is read before a slot is used. The image keeps the name it was given, not the path
// it was read from, and its picture takes the file's own size of 96 x 64.
TEST_F(CanvasTest, AddImageLoadsThePictureFirst) {
    const QString good = writePng("flag.png", 96, 64);
    const AddResult add = editor->addImage(good, "pics/flag.png");
    EXPECT_EQ(add.added, CanvasObject(image(0)));
    EXPECT_FALSE(add.message.has_value());
    EXPECT_EQ(image(0)->FileName, "pics/flag.png");
    EXPECT_EQ(image(0)->picture().size(), QSize(96, 64));
    EXPECT_EQ(visibleLines, QStringList{"Image 0 Visible 1"});

    // Unreadable: the picture message, nothing added, the last image selected.
    image(1)->FileName = "old.png";
    const QString bad = writeFile("bad.png", "not a picture");
    // On a failed load, only PictureMessage comes back: slot 1 stays hidden with an empty name,
    // the counter stays at 1, no line is added, and the selection goes back to image 0.
    const AddResult failed = editor->addImage(bad, "bad.png");
    EXPECT_TRUE(failed.added.isNull());
    EXPECT_EQ(failed.message, PictureMessage);
    EXPECT_EQ(image(1)->FileName, "");
    EXPECT_FALSE(image(1)->visible());
    EXPECT_EQ(counters.next(ObjectKind::Image), 1);
    EXPECT_EQ(visibleLines.size(), 1);
    EXPECT_EQ(editor->selected(), CanvasObject(image(0)));
}

// With no image added, a cancel returns null and selects nothing. With the counter at 3, it
// selects image 2, the slot one below the counter.
TEST_F(CanvasTest, CancelledPictureDialogSelectsTheLastImage) {
    EXPECT_TRUE(editor->imageAddCancelled().isNull());
    EXPECT_FALSE(editor->hasSelection());
    counters.setNext(ObjectKind::Image, 3);
    EXPECT_EQ(editor->imageAddCancelled(), CanvasObject(image(2)));
    EXPECT_EQ(editor->selected(), CanvasObject(image(2)));
}

// A delete hides the object and drops its line, but the counter stays at 6, so the next add takes
// 6, not the freed 5.
TEST_F(CanvasTest, DeleteHidesAndKeepsTheCounters) {
    for (int i = 0; i < 6; ++i)
        editor->addObject(ObjectKind::Label);
    editor->mark(CanvasObject(label(5)));
    // deleteSelected returns true only when something is marked, and it leaves nothing marked
    // afterwards.
    EXPECT_TRUE(editor->deleteSelected());
    EXPECT_FALSE(label(5)->visible());
    EXPECT_FALSE(visibleLines.contains("Label 5 Visible 1"));
    EXPECT_EQ(visibleLines.size(), 5);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(counters.next(ObjectKind::Label), 6);
    EXPECT_EQ(editor->addObject(ObjectKind::Label).added, CanvasObject(label(6)));
    // The add selected label 6, so it can be deleted without a mark.
    EXPECT_TRUE(editor->deleteSelected()) << "the add selected label 6";
    EXPECT_FALSE(editor->deleteSelected()) << "nothing marked after a delete";
    EXPECT_FALSE(label(6)->visible());
}

// The Delete key pressed while an object is dragged ends the drag: the
// deleted object is neither moved on nor selected again.
TEST_F(CanvasTest, DeleteDuringADragEndsIt) {
    const CanvasObject l = editor->addObject(ObjectKind::Label).added;
    const QRect before = l.bounds();
    // (2, 2) lies away from the right and bottom strips, so the press arms a move.
    editor->mousePress(l, Qt::LeftButton, {2, 2});
    ASSERT_EQ(editor->drag().mode(), DragMode::Move);
    ASSERT_TRUE(editor->deleteSelected());
    EXPECT_EQ(editor->drag().mode(), DragMode::None);
    // Once the drag is over, a held move returns false and leaves the bounds as they were.
    EXPECT_FALSE(editor->mouseMove(l, {30, 20}, Qt::LeftButton));
    EXPECT_EQ(l.bounds(), before);
    EXPECT_FALSE(editor->hasSelection());
}

// The video is shown rather than taken from a slot: its number is -1, and its single line is
// "Video Visible 1".
TEST_F(CanvasTest, VideoAddedDraggedAndUndone) {
    editor->addObject(ObjectKind::Label);
    model().VideoPanel->setGeometry(0, 0, 320, 240);
    const CanvasObject video = editor->showVideo();
    EXPECT_FALSE(model().VideoPanel->isHidden());
    EXPECT_EQ(visibleLines, (QStringList{"Label 0 Visible 1", "Video Visible 1"}));
    EXPECT_EQ(editor->selected(), video);
    EXPECT_EQ(video.number(), -1);

    // The hover comes before the press because the press arms the mode for the zone that the last
    // hover found.
    editor->mouseMove(video, {100, 50}, Qt::NoButton);
    editor->mousePress(video, Qt::LeftButton, {100, 50});
    // Pressed at (100, 50) and moved to (130, 70), the panel shifts by (30, 20) from (0, 0).
    EXPECT_TRUE(editor->mouseMove(video, {130, 70}, Qt::LeftButton));
    EXPECT_EQ(model().VideoPanel->geometry(), QRect(30, 20, 320, 240));
    editor->mouseRelease(Qt::LeftButton);

    // Opening failed: the add is taken back.
    editor->undoVideoAdd();
    EXPECT_TRUE(model().VideoPanel->isHidden());
    EXPECT_EQ(visibleLines, QStringList{"Label 0 Visible 1"});
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(CanvasTest, DeleteTheVideoRemovesItsLine) {
    // The lines are set by hand, as if the video had been added after Label 0.
    model().VideoPanel->show();
    visibleLines = {"Label 0 Visible 1", "Video Visible 1"};
    editor->mark(CanvasObject(model().VideoPanel));
    EXPECT_TRUE(editor->deleteSelected());
    EXPECT_TRUE(model().VideoPanel->isHidden());
    EXPECT_EQ(visibleLines, QStringList{"Label 0 Visible 1"});
}

// Label0 with every property set away from the presets.
void styleLabel(vistrel::display::TSLabel* l) {
    // Every property differs from its preset, so a property the copy misses shows up as a
    // mismatch.
    l->setAutoSize(false);
    l->setBounds(10, 20, 70, 25);
    l->setColor(255);
    vistrel::display::TFontSpec font;
    font.name = "Courier New";
    font.size = 14;
    font.charset = 238;
    font.color = 65535;
    font.bold = font.underline = true;
    l->setFont(font);
    l->setCaption("Score");
    l->setAlignment(vistrel::display::TAlignment::Right);
    l->setTransparent(true);
    l->ChangeEvent = 0;
    l->Content = 58;
    l->Position = 6;
    l->Number = 3;
}

// A pasted label sits 4 pixels right and down from its source, and every other property must match
// exactly.
void expectSameLabel(const vistrel::display::TSLabel* from, const vistrel::display::TSLabel* to) {
    EXPECT_EQ(to->bounds(), from->bounds().translated(4, 4));
    EXPECT_EQ(to->autoSize(), from->autoSize());
    EXPECT_EQ(to->color(), from->color());
    EXPECT_EQ(to->font(), from->font());
    EXPECT_EQ(to->caption(), from->caption());
    EXPECT_EQ(to->alignment(), from->alignment());
    EXPECT_EQ(to->transparent(), from->transparent());
    EXPECT_EQ(to->ChangeEvent, from->ChangeEvent);
    EXPECT_EQ(to->Content, from->Content);
    EXPECT_EQ(to->Position, from->Position);
    EXPECT_EQ(to->Number, from->Number);
}

// The two adds fill slots 0 and 1, so the paste lands in slot 2 and is selected.
TEST_F(CanvasTest, PasteCarriesEveryPropertyOfALabel) {
    editor->addObject(ObjectKind::Label);
    editor->addObject(ObjectKind::Label);
    styleLabel(label(0));
    editor->mark(CanvasObject(label(0)));
    ASSERT_TRUE(editor->copy());
    const AddResult pasted = editor->paste();
    ASSERT_EQ(pasted.added, CanvasObject(label(2)));
    EXPECT_TRUE(label(2)->visible());
    expectSameLabel(label(0), label(2));
    EXPECT_EQ(editor->selected(), pasted.added);
    EXPECT_EQ(visibleLines.last(), "Label 2 Visible 1");

    // An auto-sized label keeps its edge: the pasted one is the same size.
    label(0)->setAutoSize(true);
    label(0)->setCaption("Changed after the copy");
    // The comparison is made against label 0 as it is now, after the changes, so the paste takes
    // the copied slot's current properties.
    const AddResult again = editor->paste();
    ASSERT_EQ(again.added, CanvasObject(label(3)));
    expectSameLabel(label(0), label(3));

    // The copied label deleted: its slot still gives the properties.
    editor->mark(CanvasObject(label(0)));
    editor->deleteSelected();
    // The deleted label's hidden slot still supplies the properties, and the paste is shown in
    // slot 4.
    const AddResult afterDelete = editor->paste();
    ASSERT_EQ(afterDelete.added, CanvasObject(label(4)));
    EXPECT_TRUE(label(4)->visible());
    expectSameLabel(label(0), label(4));
}

TEST_F(CanvasTest, PasteIntoTheCopiedObjectsOwnSlot) {
    // The copied label deleted and its number handed out again (the counters
    // recomputed from the lines): the paste reads and fills the same slot.
    editor->addObject(ObjectKind::Label);
    editor->addObject(ObjectKind::Label);
    styleLabel(label(1));
    label(1)->setAutoSize(true);
    const QRect bounds = label(1)->bounds();
    editor->mark(CanvasObject(label(1)));
    ASSERT_TRUE(editor->copy());
    editor->deleteSelected();
    // Only Label 0's line remains, so recompute sets the label counter back to 1, and the paste
    // lands in the copied slot itself.
    counters.recompute(visibleLines);
    const AddResult pasted = editor->paste();
    ASSERT_EQ(pasted.added, CanvasObject(label(1)));
    EXPECT_TRUE(label(1)->visible());
    EXPECT_TRUE(label(1)->autoSize());
    // The bounds taken before the delete, moved by (4, 4), show that the paste read the slot
    // before writing into it.
    EXPECT_EQ(label(1)->bounds(), bounds.translated(4, 4));
    EXPECT_EQ(label(1)->caption(), "Score");
}

TEST_F(CanvasTest, PasteCarriesEveryPropertyOfAShape) {
    // The add selects shape 0, so copy needs no mark.
    editor->addObject(ObjectKind::Shape);
    vistrel::display::TShape* s = shape(0);
    s->setBounds(5, 6, 70, 80);
    s->setBrush({65280, vistrel::display::TBrushStyle::Cross});
    s->setPen({255, 3, vistrel::display::TPenStyle::Dot, vistrel::display::TPenMode::Xor});
    s->setShape(vistrel::display::TShapeType::Ellipse);
    ASSERT_TRUE(editor->copy());
    const AddResult pasted = editor->paste();
    ASSERT_EQ(pasted.added, CanvasObject(shape(1)));
    // (5, 6) moved by (4, 4) gives (9, 10), and the size is unchanged.
    EXPECT_EQ(shape(1)->bounds(), QRect(9, 10, 70, 80));
    EXPECT_EQ(shape(1)->brush(), s->brush());
    EXPECT_EQ(shape(1)->pen(), s->pen());
    EXPECT_EQ(shape(1)->shape(), s->shape());
}

TEST_F(CanvasTest, PasteOfAnImageTakesTheConfirmedPicture) {
    const QString picture = writePng("flag.png", 96, 64);
    editor->addImage(picture, "flag.png");
    vistrel::display::TSImage* from = image(0);
    from->setAutoSize(false);
    from->setStretch(true);
    from->setBounds(30, 40, 50, 20);
    from->setTransparent(true);
    from->SetReloadTime(2500);
    from->Content = 1;
    from->Position = 5;
    from->Number = 2;
    // The copy records the kind and the picture file, but a plain paste refuses an image because
    // an image needs its picture read again.
    ASSERT_TRUE(editor->copy());
    EXPECT_EQ(editor->copiedKind(), ObjectKind::Image);
    EXPECT_EQ(editor->copiedPictureFile(), "flag.png");
    EXPECT_TRUE(editor->paste().added.isNull()) << "an image needs its picture";

    // pasteImage reads the confirmed picture and then copies every other property of image 0,
    // placing the new image 4 pixels right and down.
    const AddResult pasted = editor->pasteImage(picture, "flag.png");
    ASSERT_EQ(pasted.added, CanvasObject(image(1)));
    vistrel::display::TSImage* to = image(1);
    EXPECT_EQ(to->bounds(), QRect(34, 44, 50, 20));
    EXPECT_EQ(to->autoSize(), false);
    EXPECT_EQ(to->stretch(), true);
    EXPECT_EQ(to->transparent(), true);
    EXPECT_EQ(to->GetReloadTime(), 2500);
    EXPECT_EQ(to->FileName, "flag.png");
    EXPECT_EQ((std::array{to->ChangeEvent, to->Content, to->Position, to->Number}), (std::array{0, 1, 5, 2}));

    // A picture that cannot be read pastes nothing.
    const AddResult failed = editor->pasteImage(writeFile("bad.png", "x"), "bad.png");
    EXPECT_TRUE(failed.added.isNull());
    EXPECT_EQ(failed.message, PictureMessage);
    EXPECT_EQ(counters.next(ObjectKind::Image), 2);
    // Both reload times are set back to 0 once their checks are done.
    to->SetReloadTime(0);
    from->SetReloadTime(0);
}

TEST_F(CanvasTest, PasteWithNothingToPaste) {
    // With nothing ever copied, paste returns null and copiedKind is empty.
    EXPECT_TRUE(editor->paste().added.isNull()) << "nothing copied";
    EXPECT_FALSE(editor->copiedKind().has_value());

    editor->addObject(ObjectKind::Label);
    ASSERT_TRUE(editor->copy());
    editor->clearSelection();
    // A copy with nothing marked returns false and turns Paste off. Marking and copying again
    // turns it back on.
    EXPECT_FALSE(editor->copy()) << "copy with nothing marked disables Paste";
    EXPECT_FALSE(editor->pasteEnabled());
    EXPECT_TRUE(editor->paste().added.isNull());
    editor->mark(CanvasObject(label(0)));
    editor->copy();
    EXPECT_EQ(editor->paste().added, CanvasObject(label(1))) << "the copy is kept";

    // The video pastes nothing.
    model().VideoPanel->show();
    // The video can be copied, but its paste adds no object and no line.
    editor->mark(CanvasObject(model().VideoPanel));
    ASSERT_TRUE(editor->copy());
    const qsizetype lines = visibleLines.size();
    EXPECT_TRUE(editor->paste().added.isNull());
    EXPECT_EQ(visibleLines.size(), lines);
}

// A paste obeys the same limit as an add: it fills slot 149 with the label limit message, then
// refuses with that message without showing 149 a second time.
TEST_F(CanvasTest, PasteFillsTheLastLabelSlot) {
    editor->addObject(ObjectKind::Label);
    ASSERT_TRUE(editor->copy());
    counters.setNext(ObjectKind::Label, 149);
    const AddResult last = editor->paste();
    EXPECT_EQ(last.added, CanvasObject(label(149)));
    EXPECT_EQ(last.message, (MessageEntry{8, 9}));
    const AddResult refused = editor->paste();
    EXPECT_TRUE(refused.added.isNull());
    EXPECT_EQ(refused.message, (MessageEntry{8, 9}));
    EXPECT_EQ(visibleLines.count("Label 149 Visible 1"), 1);
}

} // namespace
