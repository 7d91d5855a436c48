// What the Manual Control memo shows of a script: a design of the editor
// whole, as the memo always showed it; one beyond the memo's bounds in part,
// with a last line that says so.
#include "console/core/script_memo_text.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

QString marker(qsizetype shown, qsizetype total) {
    return QStringLiteral("… the script is shown in part (%1 of %2 lines); it cannot be edited here, "
                          "Send Script and Save use all of it")
        .arg(shown)
        .arg(total);
}

} // namespace

TEST(ScriptMemoText, AScriptWithinTheBoundsIsShownWhole) {
    QStringList design;
    for (int n = 0; n < 4500; ++n)
        design << QStringLiteral("Label %1 Text value %2").arg(n % 150).arg(n);
    design[7] = QString(ScriptMemoLineChars, u'x');
    design << ""
           << "Label 3 Text Zürich";
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        const ScriptMemoText shown = scriptMemoText(DesignText(design.join(lineBreak) + lineBreak));
        EXPECT_TRUE(shown.whole) << lineBreak;
        EXPECT_EQ(shown.text, design.join(u'\n')) << lineBreak;
    }
    EXPECT_EQ(scriptMemoText(DesignText()).text, QString());
    EXPECT_TRUE(scriptMemoText(DesignText()).whole);
}

TEST(ScriptMemoText, AScriptBeyondTheBoundsIsShownInPart) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList shown;
    };
    QStringList many;
    for (int n = 0; n < ScriptMemoLines + 5; ++n)
        many << QStringLiteral("Label 3 Text %1").arg(n);
    const QStringList wide(300, QString(ScriptMemoLineChars, u'w'));
    const qsizetype wideShown = ScriptMemoChars / ScriptMemoLineChars;
    const QString longLine = QString(ScriptMemoLineChars - 1, u'a') + QString::fromUtf8("😀") + "tail";
    const Case cases[] = {
        {"lines", many, many.mid(0, ScriptMemoLines) << marker(ScriptMemoLines, many.size())},
        {"characters", wide, wide.mid(0, wideShown) << marker(wideShown, wide.size())},
        // Not between the halves of a surrogate pair.
        {"a long line",
         {"Client Clear", longLine, "Label 1 Text a"},
         {"Client Clear", longLine.left(ScriptMemoLineChars - 1) + " … 6 characters not shown", "Label 1 Text a",
          marker(3, 3)}},
    };
    for (const Case& c : cases) {
        const ScriptMemoText shown = scriptMemoText(DesignText(c.lines.join("\r\n")));
        EXPECT_FALSE(shown.whole) << c.name;
        EXPECT_EQ(shown.text.split(u'\n'), c.shown) << c.name;
    }
}

// Save writes a script shown in part as a string list writes its lines.
TEST(ScriptMemoText, TheWholeScriptIsWrittenAsItsLines) {
    for (const char* text : {"", "a", "a\r\n", "a\n\nb\r\r\n", "\r\n\r\n", "a\rb"}) {
        const DesignText script(QString::fromLatin1(text));
        EXPECT_EQ(script.crLfText(), vistrel::platform::joinLines(vistrel::platform::splitLines(text))) << text;
        EXPECT_EQ(script.lineCount(), vistrel::platform::splitLines(text).size()) << text;
    }
}
