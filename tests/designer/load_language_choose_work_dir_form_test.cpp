// The designer's loader of the work-directory dialog's language block.

#include "designer/language/load_language_choose_work_dir_form.h"

#include "common/choose_work_dir_form.h"
#include "platform/text_file.h"
#include "tests/support/language_file.h"
#include "tests/support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using vistrel::designer::LoadLanguageChooseWorkDirForm;
using vistrel::test::englishWorkDirDialogTexts;
using vistrel::test::numberedTexts;
using vistrel::test::workDirDialogTexts;
using vistrel::test::writeNumberedLines;

constexpr int kFirst = 584;
constexpr int kNeeded = 605;

QString testFile(const QString& name) {
    return vistrel::test::testRoot() + "/" + name;
}

TEST(LoadLanguageChooseWorkDirForm, ResultAndTextsByLineCount) {
    struct Case {
        int lines;
        int result;
    };
    for (const Case& c : std::vector<Case>{{0, -1},
                                           {kFirst + 21 - 1, -1},
                                           {kNeeded - 1, -1},
                                           {kNeeded, kNeeded},
                                           {kNeeded + 1, kNeeded},
                                           {3000, kNeeded}}) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        const QString path = writeNumberedLines(testFile("lang.lng"), c.lines);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(LoadLanguageChooseWorkDirForm(&form, nullptr, path), c.result) << c.lines;
        EXPECT_EQ(workDirDialogTexts(form), c.result < 0 ? englishWorkDirDialogTexts() : numberedTexts(kFirst))
            << c.lines;
    }
}

// Encoding from the byte-order mark, any line break the string list knows.
TEST(LoadLanguageChooseWorkDirForm, ReadsUnicodeFilesAndAnyLineBreak) {
    QStringList lines;
    for (int i = 0; i < kNeeded; ++i)
        lines << QStringLiteral("Ordner w\u00e4hlen \u20ac %1").arg(i);
    const QString text = lines.join(QStringLiteral("\n"));
    const QString utf16 = testFile("utf16.lng");
    vistrel::platform::writeTextFile(utf16, text, vistrel::platform::TextEncoding::Utf16Bom);
    const QString crOnly = testFile("cr.lng");
    vistrel::platform::writeTextFile(crOnly, lines.join(QStringLiteral("\r")),
                                     vistrel::platform::TextEncoding::Utf8Bom);
    for (const QString& path : {utf16, crOnly}) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        EXPECT_EQ(LoadLanguageChooseWorkDirForm(&form, nullptr, path), kNeeded);
        EXPECT_EQ(workDirDialogTexts(form), lines.mid(kFirst, 21)) << path.toStdString();
    }
}

TEST(LoadLanguageChooseWorkDirForm, ReadFailureReachesTheCaller) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    EXPECT_THROW(LoadLanguageChooseWorkDirForm(&form, nullptr, testFile("missing.lng")), vistrel::platform::FileError);
    EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts());
}

TEST(LoadLanguageChooseWorkDirForm, NoDialogChangesNothing) {
    const QString path = writeNumberedLines(testFile("lang.lng"), kNeeded);
    EXPECT_EQ(LoadLanguageChooseWorkDirForm(nullptr, nullptr, path), -1);
}

} // namespace
