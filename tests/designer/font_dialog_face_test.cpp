// The label font through the font dialog, without the dialog: what the
// operator changed reaches the label's font, everything else stays as the
// label had it; and the family the dialog shows for one this machine lacks.
#include "designer/core/font_dialog_face.h"

#include "tests/support/private_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

using display::TFontSpec;
using vistrel::test::kDejaVuFonts;
using vistrel::test::kLiberationFonts;

TFontSpec labelFont(const char* name, int size, bool bold, bool italic, bool underline, bool strikeout) {
    TFontSpec f;
    f.name = QString::fromLatin1(name);
    f.size = size;
    f.color = 0x0000FF;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    f.strikeout = strikeout;
    return f;
}

TEST(FontAfterDialog, TakesOnlyWhatTheOperatorChanged) {
    // A bold italic "Arial" the dialog showed as a regular stand-in (no bold
    // face there), and an underlined one shown as it is.
    const TFontSpec boldArial = labelFont("Arial", 12, true, true, false, false);
    const FontFace standIn{"Sans Serif", 12, false, false, false, false};
    const TFontSpec underlined = labelFont("Liberation Sans", -16, false, false, true, true);
    const FontFace asShown{"Liberation Sans", 8, false, false, true, true};
    struct Case {
        const char* name;
        TFontSpec given;
        FontFace shown, chosen;
        TFontSpec expected;
    } cases[] = {
        {"nothing changed", boldArial, standIn, standIn, boldArial},
        {"only the size",
         boldArial,
         standIn,
         {"Sans Serif", 20, false, false, false, false},
         labelFont("Arial", 20, true, true, false, false)},
        {"the family case only", boldArial, standIn, {"sans serif", 12, false, false, false, false}, boldArial},
        {"bold picked for the stand-in",
         labelFont("Arial", 12, false, false, false, false),
         {"Liberation Sans", 12, false, false, false, false},
         {"Liberation Sans", 12, true, false, false, false},
         labelFont("Arial", 12, true, false, false, false)},
        {"regular picked: bold and italic off",
         boldArial,
         {"Liberation Sans", 12, true, true, false, false},
         {"Liberation Sans", 12, false, false, false, false},
         labelFont("Arial", 12, false, false, false, false)},
        {"another family, styles kept",
         boldArial,
         standIn,
         {"DejaVu Serif", 12, false, false, false, false},
         labelFont("DejaVu Serif", 12, true, true, false, false)},
        {"effects switched off, the pixel size kept",
         underlined,
         asShown,
         {"Liberation Sans", 8, false, false, false, false},
         labelFont("Liberation Sans", -16, false, false, false, false)},
        {"effects switched on",
         boldArial,
         standIn,
         {"Sans Serif", 12, false, false, true, true},
         labelFont("Arial", 12, true, true, true, true)},
        {"no size given back", boldArial, standIn, {"Sans Serif", -1, false, false, false, false}, boldArial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFontSpec got = fontAfterDialog(c.given, c.shown, c.chosen);
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.size, c.expected.size);
        EXPECT_EQ(got.bold, c.expected.bold);
        EXPECT_EQ(got.italic, c.expected.italic);
        EXPECT_EQ(got.underline, c.expected.underline);
        EXPECT_EQ(got.strikeout, c.expected.strikeout);
        EXPECT_EQ(got.color, c.given.color);
        EXPECT_EQ(got.charset, c.given.charset);
    }
}

// Whether a family offers regular, bold, italic and bold italic faces in the
// dialog (oblique counting as italic).
bool everyStyle(const QString& family) {
    bool faces[2][2] = {};
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        faces[face.bold()][face.italic()] = true;
    }
    return faces[0][0] && faces[0][1] && faces[1][0] && faces[1][1];
}

TEST(FontDialogFamily, AnInstalledFamilyAsItIsAMissingOneAsAStandInWithEveryStyle) {
    const QStringList installed = QFontDatabase::families();
    struct Case {
        const char* family;
        bool fixedPitch;
    } cases[] = {{"Arial", false},
                 {"Comic Sans MS", false},
                 {"Courier New", true},
                 {"No Such Family 7", false},
                 {"No Such Family 7", true}};
    int missing = 0;
    for (const Case& c : cases) {
        const QString family = QString::fromLatin1(c.family);
        SCOPED_TRACE(c.family);
        if (QFontDatabase::hasFamily(family)) {
            EXPECT_EQ(fontDialogFamily(family, c.fixedPitch), family);
            continue;
        }
        ++missing;
        const QString shown = fontDialogFamily(family, c.fixedPitch);
        EXPECT_TRUE(QFontDatabase::hasFamily(shown)) << shown.toStdString();
        EXPECT_TRUE(everyStyle(shown)) << shown.toStdString() << ": "
                                       << QFontDatabase::styles(shown).join(", ").toStdString();
        if (c.fixedPitch) {
            EXPECT_TRUE(QFontDatabase::isFixedPitch(shown)) << shown.toStdString();
        }
    }
    EXPECT_GT(missing, 0);
    for (const QString& family : installed)
        if (everyStyle(family)) {
            EXPECT_EQ(fontDialogFamily(family, false), family);
            break;
        }
}

// The stand-in of a missing family with fixed sets of fonts. A fixed-pitch
// dialog's stand-in is of fixed pitch and offers every style when an
// installed fixed-pitch family does: the family the missing one is drawn
// with, the system's fixed font, or else the first fixed-pitch family the
// system prefers for its fixed font that offers every style.
TEST(FontDialogFamily, StandInOfFixedSetsOfFonts) {
    const QString sans = kDejaVuFonts + "DejaVuSans.ttf"; // the system's font, "Book" only
    const QStringList monoUpright = {kDejaVuFonts + "DejaVuSansMono.ttf", kDejaVuFonts + "DejaVuSansMono-Bold.ttf"};
    const QStringList mono = monoUpright + QStringList{kDejaVuFonts + "DejaVuSansMono-Oblique.ttf",
                                                       kDejaVuFonts + "DejaVuSansMono-BoldOblique.ttf"};
    QStringList liberationMono, liberationSans;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        liberationMono << kLiberationFonts + "LiberationMono-" + style + ".ttf";
        liberationSans << kLiberationFonts + "LiberationSans-" + style + ".ttf";
    }
    const QStringList upright = QStringList{sans} + monoUpright; // no fixed family with every style
    const QStringList uprightAndLiberation = upright + liberationMono;
    const QStringList bothMono = QStringList{sans} + mono + liberationMono;
    // The system's fixed font: the first family preferred for monospace.
    const auto preferredMonospace = [](const char* families) {
        return QStringLiteral("<alias><family>monospace</family><prefer>%1</prefer></alias>")
            .arg(QLatin1String(families));
    };
    const QString proportionalFixedFont = preferredMonospace("<family>DejaVu Sans</family>");
    const QString liberationPreferred =
        preferredMonospace("<family>DejaVu Sans</family><family>Liberation Mono</family>");
    struct Case {
        const char* name;
        const char* family;
        bool fixedPitch;
        QStringList fonts;
        QString rules;
        const char* shown;
    } cases[] = {
        // As with Noto Sans Mono (regular and bold) the system's fixed font.
        {"the fixed font upright only", "No Such Family 7", true, uprightAndLiberation, {}, "Liberation Mono"},
        {"the fixed font proportional", "No Such Family 7", true, bothMono, proportionalFixedFont, "DejaVu Sans Mono"},
        {"another fixed family preferred", "No Such Family 7", true, bothMono, liberationPreferred, "Liberation Mono"},
        {"no fixed family with every style", "No Such Family 7", true, upright, {}, "DejaVu Sans Mono"},
        {"drawn with a fixed family", "Courier New", true, uprightAndLiberation, {}, "Liberation Mono"},
        {"drawn with a proportional family", "Arial", false, QStringList{sans} + liberationSans, {}, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!vistrel::test::withOnlyFonts(c.name, c.fonts, c.rules))
            continue;
        EXPECT_EQ(fontDialogFamily(QString::fromLatin1(c.family), c.fixedPitch), QString::fromLatin1(c.shown));
    }
}

} // namespace
} // namespace vistrel::designer
