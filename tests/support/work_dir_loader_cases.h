#pragma once
// The cases every program's loader of the work-directory dialog's language
// block must pass; each program's test folder instantiates them with its
// loader and the place of its block in its language file.

#include "common/choose_work_dir_form.h"
#include "platform/text_file.h"
#include "tests/support/language_file.h"
#include "tests/support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace vistrel::test {

struct WorkDirLoader {
    LanguageLoader loader;
    int first;  // first line of the dialog's block
    int needed; // lines the file must have (the loader's result)
};

// Names the case by its block, not by the loader's address, so the test's
// name is the same in every build.
inline void PrintTo(const WorkDirLoader& c, std::ostream* os) {
    *os << "block at line " << c.first << " of " << c.needed;
}

class LoadLanguageChooseWorkDirFormTest : public ::testing::TestWithParam<WorkDirLoader> {
protected:
    int load(TChooseWorkDirForm* form, QString* messages, const QString& path) {
        return GetParam().loader(form, messages, path);
    }
    int first() const { return GetParam().first; }
    int needed() const { return GetParam().needed; }
    static QString testFile(const QString& name) { return testRoot() + "/" + name; }
};

TEST_P(LoadLanguageChooseWorkDirFormTest, ResultAndTextsByLineCount) {
    struct Case {
        int lines;
        int result;
    };
    for (const Case& c : std::vector<Case>{{0, -1},
                                           {first() + 21 - 1, -1},
                                           {needed() - 1, -1},
                                           {needed(), needed()},
                                           {needed() + 1, needed()},
                                           {3000, needed()}}) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        const QString path = writeNumberedLines(testFile("lang.lng"), c.lines);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(load(&form, nullptr, path), c.result) << c.lines;
        EXPECT_EQ(workDirDialogTexts(form), c.result < 0 ? englishWorkDirDialogTexts() : numberedTexts(first()))
            << c.lines;
    }
}

// Encoding from the byte-order mark, any line break the string list knows.
TEST_P(LoadLanguageChooseWorkDirFormTest, ReadsUnicodeFilesAndAnyLineBreak) {
    QStringList lines;
    for (int i = 0; i < needed(); ++i)
        lines << QStringLiteral("Ordner w\u00e4hlen \u20ac %1").arg(i);
    const QString text = lines.join(QStringLiteral("\n"));
    const QString utf16 = testFile("utf16.lng");
    vistrel::platform::writeTextFile(utf16, text, vistrel::platform::TextEncoding::Utf16Bom);
    const QString crOnly = testFile("cr.lng");
    vistrel::platform::writeTextFile(crOnly, lines.join(QStringLiteral("\r")),
                                     vistrel::platform::TextEncoding::Utf8Bom);
    for (const QString& path : {utf16, crOnly}) {
        TChooseWorkDirForm form(VistrelProgram::Client);
        EXPECT_EQ(load(&form, nullptr, path), needed());
        EXPECT_EQ(workDirDialogTexts(form), lines.mid(first(), 21)) << path.toStdString();
    }
}

TEST_P(LoadLanguageChooseWorkDirFormTest, ReadFailureReachesTheCaller) {
    TChooseWorkDirForm form(VistrelProgram::Client);
    EXPECT_THROW(load(&form, nullptr, testFile("missing.lng")), vistrel::platform::FileError);
    EXPECT_EQ(workDirDialogTexts(form), englishWorkDirDialogTexts());
}

TEST_P(LoadLanguageChooseWorkDirFormTest, NoDialogChangesNothing) {
    const QString path = writeNumberedLines(testFile("lang.lng"), needed());
    EXPECT_EQ(load(nullptr, nullptr, path), -1);
}

} // namespace vistrel::test
