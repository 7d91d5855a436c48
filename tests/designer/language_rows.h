#pragma once
// A language block's rows compared one by one with the rows the file's
// layout lists for it.

#include "common/language_layout.h"
#include "tests/support/qt_print.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace vistrel::designer::test {

// The text a test writes into a language file's line to know it again.
inline QString marker(int line) {
    return QStringLiteral("L%1").arg(line);
}

struct ExpectedRow {
    int line; // the file line; -1 for an action that takes none
    QString component;
    common::Vcl vcl;
    common::Entry entry;
    int arg;
    QString text; // checked where the layout names the built-in text
};

inline void expectRows(const common::LanguageBlock& block, const std::vector<ExpectedRow>& expected) {
    EXPECT_EQ(common::languageRowProblems(block), QStringList());
    ASSERT_EQ(block.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const common::LanguageRow& row = block.rows[i];
        const ExpectedRow& e = expected[i];
        SCOPED_TRACE(QStringLiteral("row %1 line %2 %3").arg(i).arg(e.line).arg(e.component).toStdString());
        EXPECT_EQ(row.line < 0 ? -1 : block.fileLine(row), e.line);
        EXPECT_EQ(QString::fromLatin1(row.component), e.component);
        EXPECT_EQ(row.vcl, e.vcl);
        EXPECT_EQ(row.entry, e.entry);
        EXPECT_EQ(row.arg, e.arg);
        if (!e.text.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(row.text), e.text);
        }
    }
}

} // namespace vistrel::designer::test
