// The font dialog's entries of a family the system has from two foundries
// ("Nimbus Sans [urw]"), without the dialog: the family an entry stands for
// and the entry that stands for a family.
#include "designer/core/font_dialog_entry.h"

#include "tests/support/private_fonts.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace vistrel::designer {
namespace {

using vistrel::test::kDejaVuFonts;
using vistrel::test::kLiberationFonts;

TEST(SplitFoundryTag, OnlyATrailingTagInBrackets) {
    struct Case {
        const char* entry;
        std::optional<FoundryTag> tag;
    } cases[] = {
        {"Nimbus Sans [urw]", FoundryTag{"Nimbus Sans", "urw"}},
        {"Nimbus Sans [URW ]", FoundryTag{"Nimbus Sans", "URW "}},
        {"Nimbus Sans Narrow [Bitstream Inc]", FoundryTag{"Nimbus Sans Narrow", "Bitstream Inc"}},
        {"Odd [Name] [urw]", FoundryTag{"Odd [Name]", "urw"}},
        {"Nimbus Sans", std::nullopt},
        {"Nimbus Sans[urw]", std::nullopt},
        {"Nimbus Sans []", std::nullopt},
        {"Nimbus Sans [urw] ", std::nullopt},
        {"Nimbus [urw] Sans", std::nullopt},
        {"Nimbus Sans [u[rw]", std::nullopt},
        {"Nimbus Sans [u]rw]", std::nullopt},
        {" [urw]", std::nullopt},
        {"[urw]", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitFoundryTag(QString::fromLatin1(c.entry)), c.tag) << c.entry;
}

// Liberation Sans from its own foundry (1ASC) and again from a second one;
// DejaVu Sans (PfEd) from one.
TEST(FontDialogEntry, OfAFamilyFromTwoFoundries) {
    QStringList sans, dejaVu = {kDejaVuFonts + "DejaVuSans.ttf", kDejaVuFonts + "DejaVuSans-Bold.ttf"};
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        sans << kLiberationFonts + "LiberationSans-" + style + ".ttf";
    const auto all = vistrel::test::fromFoundry("vxq", sans);
    const auto regularOnly = vistrel::test::fromFoundry("part", {sans.first()});
    struct Case {
        const char* name;
        vistrel::test::FontFilesOfFoundry second;
        QStringList entries; // of "Liberation Sans"; the first is the one shown
    } cases[] = {
        {"every style from both", all, {"Liberation Sans [1ASC]", "Liberation Sans [vxq]"}},
        {"the regular face only from the second", regularOnly, {"Liberation Sans [1ASC]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!vistrel::test::withOnlyFonts(c.name, dejaVu + sans + c.second.fontFiles, c.second.rules))
            continue;
        const QStringList listed = QFontDatabase::families();
        ASSERT_FALSE(listed.contains("Liberation Sans")) << listed.join(", ").toStdString();
        for (const QString& family : {"Liberation Sans", "liberation sans"}) {
            const QString entry = fontDialogEntry(family);
            EXPECT_TRUE(c.entries.contains(entry)) << entry.toStdString();
            EXPECT_TRUE(listed.contains(entry)) << entry.toStdString();
        }
        for (const char* entry : {"Liberation Sans [1ASC]", "Liberation Sans [vxq]", "Liberation Sans [part]"})
            if (listed.contains(entry)) {
                EXPECT_EQ(fontDialogEntry(entry), entry);
                EXPECT_EQ(fontDialogEntryFamily(entry), "Liberation Sans") << entry;
            }
        if (listed.contains("Liberation Sans [vxq]")) {
            EXPECT_EQ(fontDialogEntryFamily("Liberation Sans [VXQ]"), "Liberation Sans");
        }
        // Another family's foundry, or none the system has: no tag.
        for (const char* entry : {"Liberation Sans [PfEd]", "Liberation Sans [urw]", "DejaVu Sans", "DejaVu Sans []"})
            EXPECT_EQ(fontDialogEntryFamily(entry), entry);
        EXPECT_EQ(fontDialogEntry("DejaVu Sans"), "DejaVu Sans");
        EXPECT_EQ(fontDialogEntry("dejavu sans"), "dejavu sans");
        EXPECT_EQ(fontDialogEntry("No Such Family 7"), "");
    }
}

} // namespace
} // namespace vistrel::designer
