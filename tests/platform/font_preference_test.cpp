// The order in which fontconfig prefers the installed families, with a fixed
// set of fonts.
#include "platform/font_preference.h"

#include "tests/support/private_fonts.h"

#include <gtest/gtest.h>

namespace vistrel::platform {
namespace {

using vistrel::test::kDejaVuFonts;
using vistrel::test::kLiberationFonts;

// Each case builds a font setup that holds only the five files below and any fontconfig rules the
// case adds; when withOnlyFonts returns false, the case is skipped rather than failed.
TEST(PreferredFontFamilies, FontconfigsOrderOfTheInstalledFamilies) {
    const QStringList files = {kDejaVuFonts + "DejaVuSans.ttf", kDejaVuFonts + "DejaVuSansMono.ttf",
                               kLiberationFonts + "LiberationMono-Regular.ttf",
                               kLiberationFonts + "LiberationSans-Regular.ttf",
                               kLiberationFonts + "LiberationSans-Bold.ttf"};
    // The five files make four families, because the regular and bold Liberation Sans files are
    // one family. After sorting, the result must equal this list exactly, with no family missing
    // and none repeated.
    const QStringList installed = {"DejaVu Sans", "DejaVu Sans Mono", "Liberation Mono", "Liberation Sans"};
    struct Case {
        const char* name;
        const char* family;
        QString rules;
        const char* first;
    } cases[] = {
        {"the system's monospace", "monospace", {}, "DejaVu Sans Mono"},
        {"a monospace preferred here", "monospace",
         "<alias><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>",
         "Liberation Mono"},
        {"a Windows family by its metric substitute", "Courier New", {}, "Liberation Mono"},
        {"an installed family", "Liberation Sans", {}, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!vistrel::test::withOnlyFonts(c.name, files, c.rules))
            continue;
        // "Courier New" matches no installed family, yet it must still give a full list, led by
        // the family fontconfig ranks first for it.
        QStringList families = preferredFontFamilies(c.family);
        ASSERT_FALSE(families.isEmpty());
        EXPECT_EQ(families.first(), c.first) << families.join(", ").toStdString();
        // Every installed family once.
        families.sort();
        // The sort drops fontconfig's order, so this compares only which families appear and how
        // often.
        EXPECT_EQ(families, installed);
    }
}

// Liberation Sans from its own foundry and, its regular face, from a second.
TEST(FontFoundries, TheFoundriesOfTheFamilysFonts) {
    const QStringList sans = {kLiberationFonts + "LiberationSans-Regular.ttf",
                              kLiberationFonts + "LiberationSans-Bold.ttf"};
    // The second foundry's rules and files must both go into the setup below, otherwise the
    // regular face would report a single foundry.
    const auto second = vistrel::test::fromFoundry("vxq", {sans.first()});
    if (!vistrel::test::withOnlyFonts(
            "two foundries", QStringList{kDejaVuFonts + "DejaVuSans.ttf"} + sans + second.fontFiles, second.rules))
        return;
    struct Case {
        const char* family;
        QStringList foundries;
    } cases[] = {
        {"Liberation Sans", {"1ASC", "vxq"}},
        {"liberation sans", {"1ASC", "vxq"}},
        {"DejaVu Sans", {"PfEd"}},
        {"Liberation Serif", {}},
    };
    // The lower-case case checks that the family name is matched regardless of case. "Liberation
    // Serif" is not installed, so it yields an empty list rather than foundries borrowed from a
    // similar family.
    for (const Case& c : cases) {
        QStringList foundries = fontFoundries(c.family);
        // The order of foundries is not part of what is checked.
        foundries.sort();
        EXPECT_EQ(foundries, c.foundries) << c.family;
    }
}

} // namespace
} // namespace vistrel::platform
