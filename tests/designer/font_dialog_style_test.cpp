// The face the font dialog selects within a family, without the dialog, with
// the DejaVu and Liberation fonts only: the face a label's weight and slant
// are drawn with, and that face kept across a change of family.
#include "designer/core/font_dialog_style.h"

#include "tests/support/private_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <gtest/gtest.h>
#include <vector>

namespace vistrel::designer {
namespace {

// Gathers the font files the style tests limit the system to. The pattern "DejaVuSans*.ttf" also
// matches the DejaVu Sans Mono files, which is why the cases below can use "DejaVu Sans Mono" too.
QStringList dejaVuAndLiberation() {
    QStringList fonts;
    // entryList gives bare file names, so the folder is put back in front of each.
    for (const QString& name : QDir(vistrel::test::kDejaVuFonts).entryList({"DejaVuSans*.ttf", "DejaVuSerif*.ttf"}))
        fonts << vistrel::test::kDejaVuFonts + name;
    // Four styles each of Liberation Sans and Liberation Serif, named as "LiberationSans-Bold.ttf"
    // and so on.
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        for (const char* family : {"LiberationSans-", "LiberationSerif-"})
            fonts << vistrel::test::kLiberationFonts + family + style + ".ttf";
    return fonts;
}

// The style name fontDialogStyle gives for a label's weight and slant. Where a family has no face
// of that weight, the nearest it has is expected: Liberation Sans has no ExtraLight, so "Regular";
// no Black, so "Bold Italic" for a black italic. The slanted face keeps its family's own name:
// "Oblique" in DejaVu Sans, "Italic" in DejaVu Serif.
TEST(FontDialogStyle, TheFaceOfTheWeightAndSlant) {
    // When withOnlyFonts returns false the test ends with nothing checked.
    if (!vistrel::test::withOnlyFonts("DejaVu and Liberation", dejaVuAndLiberation()))
        return;
    // weight is a QFont weight value; style is the style name expected back.
    struct Case {
        const char* family;
        int weight;
        bool italic;
        const char* style;
    } cases[] = {
        {"DejaVu Sans", QFont::Normal, false, "Book"},
        {"DejaVu Sans", QFont::Normal, true, "Oblique"},
        {"DejaVu Sans", QFont::Bold, false, "Bold"},
        {"DejaVu Sans", QFont::Bold, true, "Bold Oblique"},
        {"DejaVu Sans", QFont::ExtraLight, false, "ExtraLight"},
        {"DejaVu Serif", QFont::Normal, false, "Book"},
        {"DejaVu Serif", QFont::Normal, true, "Italic"},
        {"DejaVu Sans Mono", QFont::Normal, false, "Book"},
        {"DejaVu Sans Mono", QFont::Bold, true, "Bold Oblique"},
        {"Liberation Serif", QFont::Normal, false, "Regular"},
        {"Liberation Sans", QFont::ExtraLight, false, "Regular"},
        {"Liberation Sans", QFont::Black, true, "Bold Italic"},
    };
    // On a failure, the family, the weight as a number and " italic" for a slanted case are
    // printed.
    for (const Case& c : cases)
        EXPECT_EQ(fontDialogStyle(c.family, c.weight, c.italic), QString::fromLatin1(c.style))
            << c.family << " " << c.weight << (c.italic ? " italic" : "");
}

// The dialog's steps as the operator sees them: the face it shows, a style
// or family picked, and the face the dialog selects itself for a new family
// (by name, else the family's first style, whichever that is). The keeper
// gives the style that replaces it, or none.
TEST(FontDialogStyleKeeper, KeepsWeightAndSlantAcrossFamilies) {
    // Same font set as the test above; when withOnlyFonts returns false, nothing is checked.
    if (!vistrel::test::withOnlyFonts("DejaVu and Liberation", dejaVuAndLiberation()))
        return;
    // Every face a step shows is built at 12 points, so two steps differ in size only where a case
    // builds its face itself, as the size case does at 20.
    const auto face = [](const char* family, const char* style) { return QFontDatabase::font(family, style, 12); };
    // One step: the face the dialog shows after the operator's action, and what restyle must
    // return for it.
    struct Step {
        QFont shown;
        const char* restyle; // "" for none
    };
    // weight and italic are the label's, which the keeper tries to keep; start is the face the
    // dialog shows when it opens.
    struct Case {
        const char* name;
        int weight;
        bool italic; // the label's
        QFont start;
        std::vector<Step> steps;
    } cases[] = {
        {"upright, to a family with a first style oblique",
         QFont::Normal,
         false,
         face("Liberation Sans", "Regular"),
         {{face("DejaVu Sans", "Oblique"), "Book"}, {face("DejaVu Sans", "Book"), ""}}},
        {"upright, to a family with a first style condensed",
         QFont::Normal,
         false,
         face("Liberation Sans", "Regular"),
         {{face("DejaVu Sans", "Condensed"), "Book"}}},
        {"bold, the dialog found it by name",
         QFont::Bold,
         false,
         face("Liberation Sans", "Bold"),
         {{face("DejaVu Sans", "Bold"), ""}}},
        {"a size or effect changed in the family is no style picked",
         QFont::Normal,
         false,
         face("DejaVu Sans", "Book"),
         {{QFontDatabase::font("DejaVu Sans", "Book", 20), ""}, {face("Liberation Serif", "Bold Italic"), "Regular"}}},
        {"a style picked, then a family",
         QFont::Normal,
         false,
         face("Liberation Sans", "Regular"),
         {{face("Liberation Sans", "Bold"), ""}, {face("DejaVu Serif", "Condensed Italic"), "Bold"}}},
        {"a light style picked, kept as closely as the new family can",
         QFont::Normal,
         false,
         face("DejaVu Sans", "Book"),
         {{face("DejaVu Sans", "ExtraLight"), ""},
          {face("Liberation Sans", "Bold Italic"), "Regular"},
          {face("Liberation Sans", "Regular"), ""},
          {face("DejaVu Sans", "Oblique"), "ExtraLight"}}},
        {"the label's weight and slant, not those shown",
         QFont::Normal,
         true,
         face("DejaVu Sans", "Book"),
         {{face("DejaVu Serif", "Bold"), "Italic"}}},
        {"a style of the same face, as the operator's",
         QFont::Normal,
         false,
         face("DejaVu Sans", "Book"),
         {{face("DejaVu Sans", "Condensed"), ""}, {face("DejaVu Serif", "Condensed"), ""}}},
        {"a condensed italic picked, then a family that has it oblique",
         QFont::Normal,
         false,
         face("DejaVu Serif", "Book"),
         {{face("DejaVu Serif", "Condensed Italic"), ""}, {face("DejaVu Sans", "Condensed Oblique"), ""}}},
    };
    // A fresh keeper for each case, with the steps in order: what restyle returns depends on the
    // steps before it. In the light-style case, ExtraLight picked in DejaVu Sans gives "";
    // Liberation Sans shown as Bold Italic gives "Regular", its nearest to ExtraLight; its Regular
    // then shown gives ""; and back in DejaVu Sans, the Oblique shown gives "ExtraLight" again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDialogStyleKeeper keeper(c.start, c.weight, c.italic);
        for (const Step& step : c.steps)
            EXPECT_EQ(keeper.restyle(step.shown), QString::fromLatin1(step.restyle))
                << step.shown.family().toStdString() << " " << step.shown.styleName().toStdString();
    }
}

} // namespace
} // namespace vistrel::designer
