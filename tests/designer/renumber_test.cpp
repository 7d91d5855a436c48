/*
 * Checks renumbering: on a save with RecalcObjects, or through a direct RecalcObjectNumbers call,
 * shown labels, images and shapes move down to numbers 0, 1, 2 and so on, taking their text, font,
 * settings, picture or look with them. The old numbers are hidden and left out of the written
 * file, the visible lines are renamed, and the next-number counters follow. Each test writes a
 * design with CRLF line ends, opens it through the DesignTest fixture, renumbers, then checks the
 * model, the fixture's state and the written lines.
 */
#include "design_fixture.h"

#include "designer/core/renumber.h"

namespace vistrel::designer::test {
namespace {

// New numbers follow the old ones in ascending order, 2 to 0, 5 to 1 and 9 to 2, while the visible
// lines keep their order 9, 2, 5, now named 2, 0, 1, which keeps the stacking order on the canvas.
TEST_F(DesignTest, RenumberingMovesShownLabelsDownInTheirStackingOrder) {
    const QStringList design = {"Label 2 Text two",
                                "Label 2 Settings 1 2 3 4",
                                "Label 2 FontCharset 238",
                                "Label 2 Alignment Right",
                                "Label 5 Text five",
                                "Label 5 FontBold 1",
                                "Label 5 Settings 0 7 0 9",
                                "Label 5 Stretch 0",
                                "Label 5 Width 77",
                                "Label 9 Text nine",
                                "Label 9 Y 33",
                                "Label 9 Visible 1",
                                "Label 2 Visible 1",
                                "Label 5 Visible 1"};
    ASSERT_TRUE(open(writeFile(QStringLiteral("r.txt"), crlf(design))).ok());
    const QRect five = model->Labels[5]->bounds();
    switches.RecalcObjects = true;
    switches.SaveAsUnicode = true;
    // The Unicode save is read as UTF-16 after skipping its first two bytes.
    const QString saved =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(saveAs(QStringLiteral("o.txt")).constData() + 2));

    EXPECT_EQ(state.VisibleLines, (QStringList{"Label 2 Visible 1", "Label 0 Visible 1", "Label 1 Visible 1"}));
    // Three labels are shown, so the next free label number is 3.
    EXPECT_EQ(state.NextLabel, 3);
    EXPECT_FALSE(model->Labels[5]->visible());
    EXPECT_FALSE(model->Labels[9]->visible());
    const display::TSLabel* l0 = model->Labels[0];
    const display::TSLabel* l1 = model->Labels[1];
    EXPECT_EQ(l0->caption(), "two");
    EXPECT_EQ(l0->font().charset, 238);
    EXPECT_EQ(l0->alignment(), display::TAlignment::Right);
    // The Settings line "1 2 3 4" carries Content 2 and Number 4 to label 0, as "0 7 0 9" carries
    // Content 7 to label 1.
    EXPECT_EQ(l0->Content, 2);
    EXPECT_EQ(l0->Number, 4);
    EXPECT_EQ(l1->caption(), "five");
    EXPECT_TRUE(l1->font().bold);
    EXPECT_FALSE(l1->autoSize());
    // Label 1 keeps the bounds label 5 had after Stretch 0 and Width 77 were applied.
    EXPECT_EQ(l1->bounds(), five);
    EXPECT_EQ(l1->Content, 7);
    EXPECT_EQ(model->Labels[2]->top(), 33);
    EXPECT_TRUE(saved.contains(QStringLiteral("Label 0 FontCharset 238\r\n")));
    // No line may name the old numbers 5 and 9 or number 3, which no shown label has.
    for (const char* absent : {"Label 5 ", "Label 9 ", "Label 3 "})
        EXPECT_FALSE(saved.contains(QLatin1StringView(absent))) << absent;
    // The canvas shows them stacked as the file will.
    const auto& controls = surface->controls();
    EXPECT_LT(controls.indexOf(model->Labels[2]), controls.indexOf(model->Labels[0]));
    EXPECT_LT(controls.indexOf(model->Labels[0]), controls.indexOf(model->Labels[1]));
}

TEST_F(DesignTest, RenumberingMovesImagesWithPictureAndShapesWithTheirLook) {
    ASSERT_TRUE(open(writeFile(QStringLiteral("i.txt"),
                               crlf({"Image 3 File pics/flag.png", "Image 3 Stretch 0", "Image 3 ReloadTime 700",
                                     "Image 3 Settings 0 1 4 6", "Image 3 Visible 1", "Shape 7 PWidth 3",
                                     "Shape 7 BStyle 6", "Shape 7 Shape 5", "Shape 7 Visible 1"})))
                    .ok());
    // Calling RecalcObjectNumbers directly renumbers without a save.
    RecalcObjectNumbers(*model, state);
    const display::TSImage* i = model->Images[0];
    EXPECT_TRUE(i->visible());
    EXPECT_FALSE(model->Images[3]->visible());
    EXPECT_EQ(i->picture().size(), QSize(96, 64));
    EXPECT_EQ(i->bounds().size(), QSize(96, 64));
    EXPECT_TRUE(i->autoSize());
    // FileName holds the path joined to the work folder, and the written line names it relative
    // again.
    EXPECT_EQ(i->FileName, workDir + "pics/flag.png");
    EXPECT_EQ(i->GetReloadTime(), 700);
    EXPECT_EQ(i->Position, 4);
    EXPECT_EQ(i->Number, 6);
    EXPECT_EQ(model->Shapes[0]->pen().width, 3);
    // BStyle 6 reads back as Cross and Shape 5 as Circle on shape 0.
    EXPECT_EQ(model->Shapes[0]->brush().style, display::TBrushStyle::Cross);
    EXPECT_EQ(model->Shapes[0]->shape(), display::TShapeType::Circle);
    EXPECT_EQ(state.VisibleLines, (QStringList{"Image 0 Visible 1", "Shape 0 Visible 1"}));
    EXPECT_EQ(state.NextImage, 1);
    EXPECT_EQ(state.NextShape, 1);
    const QStringList written = DesignToLines(*model, switches, workDir);
    EXPECT_TRUE(written.contains("Image 0 File pics/flag.png"));
    EXPECT_TRUE(written.contains("Image 0 ReloadTime 700"));
    EXPECT_TRUE(written.contains("Image 0 Settings 0 1 4 6"));
}

// Visible lines are matched by their words: a line kept for a hidden object
// whose number a shown one takes is dropped, and "Label 1" is not "Label 10".
TEST_F(DesignTest, RenumberingLeavesOneVisibleLinePerNumber) {
    // Each case lists the visible lines opened, and the visible lines expected after a renumbering
    // save.
    const struct {
        const char* name;
        QStringList visible;
        QStringList expected;
    } cases[] = {
        {"kept hidden line before", {"Label 0 Visible 0", "Label 3 Visible 1"}, {"Label 0 Visible 1"}},
        {"kept hidden line after", {"Label 3 Visible 1", "Label 0 Visible 0"}, {"Label 0 Visible 1"}},
        {"number as a prefix", {"Label 10 Visible 1", "Label 3 Visible 1"}, {"Label 1 Visible 1", "Label 0 Visible 1"}},
        {"other numbers stay",
         {"Label 3 Visible 1", "Label 40 Visible 0", "Shape 0 Visible 0"},
         {"Label 0 Visible 1", "Label 40 Visible 0", "Shape 0 Visible 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps labels shown in an earlier case from counting.
        makeModel();
        ASSERT_TRUE(open(writeFile(QStringLiteral("v.txt"), crlf(c.visible))).ok());
        switches.RecalcObjects = true;
        saveAs(QStringLiteral("v2.txt"));
        EXPECT_EQ(state.VisibleLines, c.expected);
        // Reopening the saved file in a fresh model shows that the written lines alone make label
        // 0 visible.
        makeModel();
        ASSERT_TRUE(open(path(QStringLiteral("v2.txt"))).ok());
        EXPECT_TRUE(model->Labels[0]->visible());
    }
}

} // namespace
} // namespace vistrel::designer::test
