// The language file reader, the one block loader on a small block, the
// targets of hand-made forms and the callers' reports.

#include "common/file_dialog.h"
#include "common/language_file.h"
#include "common/language_loader.h"
#include "common/language_report.h"
#include "common/widget_targets.h"
#include "platform/text_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_print.h"
#include "tests/support/test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace vistrel::test {

using common::Entry;
using common::LanguageBlock;
using common::LanguageRow;
using common::Vcl;

namespace {

template <std::size_t N> QByteArray raw(const char (&data)[N]) {
    return QByteArray(data, qsizetype(N - 1));
}

QString file(const QString& name) {
    return testRoot() + u'/' + name;
}

QString writeBytes(const QString& name, const QByteArray& bytes) {
    const QString path = file(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QStringList markers(int first, int count) {
    QStringList lines;
    for (int i = first; i < first + count; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines;
}

// Records what a loader hands over, in order.
class Recorder : public common::LanguageTargets {
public:
    void apply(const LanguageRow& row, const QString& text) override {
        if (throwAt == row.line)
            throw std::runtime_error("target fails");
        applied << QStringLiteral("%1:%2=%3")
                       .arg(QString::fromLatin1(row.component), QString::fromLatin1(common::entryName(row.entry)),
                            text);
    }
    QString read(const LanguageRow& row, int index) const override {
        return QStringLiteral("%1/%2").arg(QString::fromLatin1(row.component)).arg(index);
    }
    QStringList applied;
    int throwAt = -2;
};

// A block of two messages, a form's hint and caption, a list with its
// actions: lines 3 to 9 of a file.
const LanguageRow kRows[] = {
    {3, "Messages", Vcl::Form, Entry::Message, 0, "Zero"},
    {4, "Messages", Vcl::Form, Entry::Message, 1, "One"},
    {5, "Form", Vcl::Form, Entry::Hint, 0, "hint"},
    {6, "Form", Vcl::Form, Entry::Caption, 0, "Title"},
    {-1, "List", Vcl::ComboBox, Entry::ListClear, 0, nullptr},
    {7, "List", Vcl::ComboBox, Entry::Item, 0, "a"},
    {8, "List", Vcl::ComboBox, Entry::Item, 0, "b"},
    {9, "List", Vcl::ComboBox, Entry::Hint, 0, "list"},
    {-1, "List", Vcl::ComboBox, Entry::SelectionReset, 0, nullptr},
};
const LanguageBlock kBlock{kRows, 3, 10};

} // namespace

TEST(LanguageFileTest, LinesAsTheFileHoldsThem) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"empty", QByteArray(), {}},
        {"one break", "\r\n", {""}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"final break adds no line", "a\r\nb\r\n", {"a", "b"}},
        {"CR LF, lone CR, lone LF", "a\rb\nc\r\nd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"empty lines stay", "\n\n x \n", {"", "", " x "}},
        {"blanks and tabs stay", "  T  \r\n\t", {"  T  ", "\t"}},
        {"NUL ends the text inside a line", raw("a\r\nb\0c\r\nd\r\n"), {"a", "b"}},
        {"NUL right after a line break", raw("a\r\n\0b"), {"a"}},
        {"NUL first", raw("\0a\r\nb"), {}},
        {"NUL after a UTF-8 mark", raw("\xEF\xBB\xBFx\0y"), {"x"}},
        {"NUL in UTF-16 LE", raw("\xFF\xFEx\0\n\0y\0\0\0z\0"), {"x", "y"}},
        {"NUL in UTF-16 BE", raw("\xFE\xFF\0x\0\0\0y"), {"x"}},
        {"bytes after NUL do not decide the encoding", raw("Z\xC3\xA4\0\xE4"), {QString::fromUtf8("Zä")}},
        {"UTF-8 with mark", raw("\xEF\xBB\xBFZ\xC3\xA4hler\r\nx"), {QString::fromUtf8("Zähler"), "x"}},
        {"mark only", raw("\xEF\xBB\xBF"), {}},
        {"UTF-16 LE", raw("\xFF\xFEZ\0\xE4\0\r\0\n\0x\0"), {QString::fromUtf8("Zä"), "x"}},
        {"UTF-16 BE", raw("\xFE\xFF\0Z\0\xE4\0\r\0x"), {QString::fromUtf8("Zä"), "x"}},
        {"UTF-16 of odd length", raw("\xFF\xFEZ\0\n\0x"), {"Z", QString(QChar::ReplacementCharacter)}},
        {"UTF-8 without mark", raw("Z\xC3\xA4hler"), {QString::fromUtf8("Zähler")}},
        {"Windows-1252", raw("Z\xE4hler \x80\r\n"), {QString::fromUtf8("Zähler €")}},
        {"a second mark is text", raw("\xEF\xBB\xBF\xEF\xBB\xBFx"), {QString(QChar(0xFEFF)) + "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::languageLines(c.bytes), c.lines) << c.name;
}

TEST(LanguageFileTest, ReadingAFileAndItsFailures) {
    const QString path = writeBytes("read.lng", raw("\xEF\xBB\xBF" "a\rb\r\n"));
    EXPECT_EQ(common::readLanguageFile(path), QStringList({"a", "b"}));
    EXPECT_THROW(common::readLanguageFile(file("missing.lng")), platform::FileError);
    ASSERT_TRUE(QDir().mkpath(file("folder.lng")));
    EXPECT_THROW(common::readLanguageFile(file("folder.lng")), platform::FileError);
    // Reading this file from its start fails even for root.
    EXPECT_THROW(common::readLanguageFile(QStringLiteral("/proc/self/mem")), platform::FileError);
}

TEST(LanguageFileTest, WrittenFileReadsBackLineForLine) {
    const QStringList lines = {"", "  blanks  ", QString::fromUtf8("Zähler €"), QString(QChar(0xFEFF)) + "mark",
                               "|*.lng|", "last"};
    const QString path = file("written.lng");
    common::writeLanguageFile(path, lines);
    EXPECT_EQ(common::readLanguageFile(path), lines);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\r\n  blanks  \r\n"));
    EXPECT_TRUE(bytes.endsWith("last\r\n"));
    EXPECT_THROW(common::writeLanguageFile(path, {"a\nb"}), std::invalid_argument);
    EXPECT_THROW(common::writeLanguageFile(path, {"a\rb"}), std::invalid_argument);
    EXPECT_THROW(common::writeLanguageFile(path, {QString(QChar(0)) + "x"}), std::invalid_argument);
}

TEST(LanguageLoaderTest, RunsTheRowsInOrderOnlyWhenTheFileHoldsTheWholeBlock) {
    for (int count : {0, 3, 9, 10, 11, 5000}) {
        Recorder targets;
        QString messages[2] = {"m0", "m1"};
        const int result = common::loadLanguageBlock(kBlock, &targets, messages, markers(0, count));
        if (count < 10) {
            EXPECT_EQ(result, -1) << count;
            EXPECT_TRUE(targets.applied.isEmpty()) << count;
            EXPECT_EQ(messages[0], "m0");
            continue;
        }
        EXPECT_EQ(result, 10) << count;
        EXPECT_EQ(messages[0], "L3");
        EXPECT_EQ(messages[1], "L4");
        EXPECT_EQ(targets.applied, QStringList({"Form:Hint=L5", "Form:Caption=L6", "List:ListClear=", "List:Item=L7",
                                                "List:Item=L8", "List:Hint=L9", "List:SelectionReset="}));
    }
    Recorder targets;
    EXPECT_EQ(common::loadLanguageBlock(kBlock, nullptr, {}, markers(0, 10)), -1);
    EXPECT_TRUE(targets.applied.isEmpty());
}

TEST(LanguageLoaderTest, AFailingRowLeavesTheRowsBeforeItAssigned) {
    Recorder targets;
    targets.throwAt = 8;
    QString messages[2];
    EXPECT_THROW(common::loadLanguageBlock(kBlock, &targets, messages, markers(0, 10)), std::runtime_error);
    EXPECT_EQ(messages[1], "L4");
    EXPECT_EQ(targets.applied, QStringList({"Form:Hint=L5", "Form:Caption=L6", "List:ListClear=", "List:Item=L7"}));

    // A message table too small for the block is a fault of the caller.
    Recorder other;
    EXPECT_THROW(common::loadLanguageBlock(kBlock, &other, {}, markers(0, 10)), std::logic_error);
}

TEST(LanguageLoaderTest, AFileThatCannotBeReadAssignsNothing) {
    Recorder targets;
    QString messages[2] = {"m0", "m1"};
    EXPECT_THROW(common::loadLanguageBlock(kBlock, &targets, messages, file("missing.lng")), platform::FileError);
    EXPECT_THROW(common::loadLanguageBlock(kBlock, &targets, messages, QStringLiteral("/proc/self/mem")),
                 platform::FileError);
    EXPECT_TRUE(targets.applied.isEmpty());
    EXPECT_EQ(messages[0], "m0");
}

TEST(LanguageLoaderTest, AShiftedBlockTakesItsLinesFromItsOwnPlace) {
    const LanguageBlock shifted{kRows, 103, 110, 100};
    EXPECT_EQ(common::languageRowProblems(shifted), QStringList());
    Recorder targets;
    QString messages[2];
    EXPECT_EQ(common::loadLanguageBlock(shifted, &targets, messages, markers(0, 109)), -1);
    EXPECT_EQ(common::loadLanguageBlock(shifted, &targets, messages, markers(0, 110)), 110);
    EXPECT_EQ(messages[0], "L103");
    EXPECT_EQ(targets.applied.last(), "List:SelectionReset=");
    EXPECT_TRUE(targets.applied.contains("List:Hint=L109"));
}

TEST(LanguageLoaderTest, BuiltInAndCurrentLinesInFileOrder) {
    EXPECT_EQ(common::builtInLanguageLines(kBlock), QStringList({"Zero", "One", "hint", "Title", "a", "b", "list"}));
    Recorder targets;
    const QString messages[2] = {"first", "second"};
    // Items are read by their place in the list.
    EXPECT_EQ(common::currentLanguageLines(kBlock, targets, messages),
              QStringList({"first", "second", "Form/0", "Form/0", "List/0", "List/1", "List/0"}));
    Recorder built;
    common::applyBuiltInTexts(kBlock, built);
    EXPECT_EQ(built.applied, QStringList({"Form:Hint=hint", "Form:Caption=Title", "List:ListClear=", "List:Item=a",
                                          "List:Item=b", "List:Hint=list", "List:SelectionReset="}));
}

TEST(LanguageLoaderTest, TheRowCheckFindsMisplacedMessages) {
    const LanguageRow wrongIndex[] = {{0, "Messages", Vcl::Form, Entry::Message, 1, "x"}};
    EXPECT_FALSE(common::languageRowProblems({wrongIndex, 0, 1}).isEmpty());
    const LanguageRow noText[] = {{0, "Form", Vcl::Form, Entry::Hint, 0, nullptr}};
    EXPECT_FALSE(common::languageRowProblems({noText, 0, 1}).isEmpty());
}

// A hand-made form with a child window that uses the same names.
class WidgetTargetsTest : public ::testing::Test {
protected:
    WidgetTargetsTest() {
        form.setObjectName("Form");
        label->setObjectName("Label");
        edit->setObjectName("Edit");
        group->setObjectName("Group");
        check->setObjectName("Check");
        button->setObjectName("Button");
        owned->setObjectName("Owned");
        ownedLabel->setObjectName("Label2");
        ownedEdit->setObjectName("Edit");
    }
    QWidget form;
    QLabel* label = new QLabel(&form);
    QLineEdit* edit = new QLineEdit(&form);
    QGroupBox* group = new QGroupBox(&form);
    QCheckBox* check = new QCheckBox(group);
    QPushButton* button = new QPushButton(group);
    QDialog* owned = new QDialog(&form);
    QLabel* ownedLabel = new QLabel(owned);
    QLineEdit* ownedEdit = new QLineEdit(owned);
};

TEST_F(WidgetTargetsTest, TextsReachTheFormsOwnWidgetsWithoutRunningHandlers) {
    const LanguageRow rows[] = {
        {0, "Form", Vcl::Form, Entry::Hint, 0, ""},          {1, "Form", Vcl::Form, Entry::Caption, 0, ""},
        {2, "Label", Vcl::Label, Entry::Caption, 0, ""},     {3, "Edit", Vcl::Edit, Entry::Text, 0, ""},
        {4, "Edit", Vcl::Edit, Entry::Hint, 0, ""},          {5, "Group", Vcl::GroupBox, Entry::Caption, 0, ""},
        {6, "Check", Vcl::CheckBox, Entry::Caption, 0, ""},  {7, "Button", Vcl::Button, Entry::Caption, 0, ""},
        {8, "Button", Vcl::Button, Entry::Hint, 0, ""},      {-1, "Label", Vcl::Label, Entry::FontCharset, 0, nullptr},
    };
    QSignalSpy textChanged(edit, &QLineEdit::textChanged);
    QSignalSpy ownedChanged(ownedEdit, &QLineEdit::textChanged);
    QSignalSpy titleChanged(&form, &QWidget::windowTitleChanged);
    common::WidgetTargets targets(&form);
    QStringList lines = markers(0, 9);
    lines[8] = "<b>bold</b>";
    EXPECT_EQ(common::loadLanguageBlock({rows, 0, 9}, &targets, {}, lines), 9);
    EXPECT_EQ(form.windowTitle(), "L1");
    EXPECT_EQ(common::hintOf(&form), "L0");
    EXPECT_EQ(label->text(), "L2");
    EXPECT_EQ(edit->text(), "L3");
    EXPECT_EQ(ownedEdit->text(), "");
    EXPECT_EQ(group->title(), "L5");
    EXPECT_EQ(check->text(), "L6");
    EXPECT_EQ(button->text(), "L7");
    // A hint that looks like markup shows as it stands; its text is kept.
    EXPECT_EQ(common::hintOf(button), "<b>bold</b>");
    EXPECT_NE(button->toolTip(), "<b>bold</b>");
    EXPECT_TRUE(button->toolTip().contains("&lt;b&gt;"));
    EXPECT_EQ(textChanged.count(), 0);
    EXPECT_EQ(ownedChanged.count(), 0);
    EXPECT_EQ(titleChanged.count(), 0);
    EXPECT_EQ(common::currentLanguageLines({rows, 0, 9}, targets, {}), lines);
}

TEST_F(WidgetTargetsTest, ANameThatIsNotTheFormsOwnIsAFault) {
    common::WidgetTargets targets(&form);
    EXPECT_EQ(targets.widget("Edit"), edit);
    EXPECT_EQ(targets.widget("Label2"), nullptr); // in the owned dialog
    const LanguageRow other{0, "Label2", Vcl::Label, Entry::Caption, 0, ""};
    EXPECT_THROW(targets.apply(other, "x"), std::logic_error);
    const LanguageRow noText{0, "Label", Vcl::Label, Entry::Text, 0, ""};
    EXPECT_THROW(targets.apply(noText, "x"), std::logic_error);
    const LanguageRow item{0, "Label", Vcl::Label, Entry::Item, 0, ""};
    EXPECT_THROW(targets.apply(item, "x"), std::logic_error);
    EXPECT_EQ(ownedLabel->text(), "");
}

TEST_F(WidgetTargetsTest, ListsFileDialogsAndStandInsWithoutRunningHandlers) {
    auto* list = new QComboBox(&form);
    list->setObjectName("List");
    list->addItems({"old 0", "old 1", "old 2"});
    list->setCurrentIndex(2);
    auto* editable = new QComboBox(&form);
    editable->setObjectName("Typed");
    editable->setEditable(true);
    auto* surface = new QWidget(&form);
    common::TFileDialog dialog(common::TFileDialog::Open, "OpenDlg");
    const LanguageRow rows[] = {
        {-1, "List", Vcl::ComboBox, Entry::ListClear, 0, nullptr},
        {0, "List", Vcl::ComboBox, Entry::Item, 0, ""},
        {1, "List", Vcl::ComboBox, Entry::Item, 1, ""},
        {2, "List", Vcl::ComboBox, Entry::Text, 0, ""}, // the text of item 1: it selects item 1
        {3, "List", Vcl::ComboBox, Entry::Hint, 0, ""},
        {4, "Typed", Vcl::ComboBox, Entry::Text, 0, ""},
        {5, "OpenDlg", Vcl::OpenDialog, Entry::Filter, 0, ""},
        {6, "Drawn", Vcl::Shape, Entry::Hint, 0, ""},
    };
    QSignalSpy indexChanged(list, &QComboBox::currentIndexChanged);
    QSignalSpy textChanged(editable, &QComboBox::currentTextChanged);
    common::WidgetTargets targets(&form);
    targets.addFileDialog(&dialog);
    targets.addStandIn("Drawn", surface);
    QStringList lines = markers(0, 7);
    lines[2] = "L1";
    EXPECT_EQ(common::loadLanguageBlock({rows, 0, 7}, &targets, {}, lines), 7);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "L0");
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(common::hintOf(list), "L3");
    EXPECT_EQ(editable->currentText(), "L4");
    EXPECT_EQ(dialog.Filter, "L5");
    EXPECT_EQ(common::hintOf(surface), "L6");
    EXPECT_EQ(indexChanged.count(), 0);
    EXPECT_EQ(textChanged.count(), 0);
    EXPECT_EQ(common::currentLanguageLines({rows, 0, 7}, targets, {}), lines);

    // A text no item has selects none; the reset row sets the index.
    targets.apply(rows[3], "nothing of the kind");
    EXPECT_EQ(list->currentIndex(), -1);
    targets.apply({-1, "List", Vcl::ComboBox, Entry::SelectionReset, 0, nullptr}, QString());
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(indexChanged.count(), 0);
    // A file dialog the form did not register is a fault.
    EXPECT_THROW(targets.apply({7, "OtherDlg", Vcl::OpenDialog, Entry::Filter, 0, ""}, "x"), std::logic_error);
}

TEST_F(WidgetTargetsTest, TheCaptionKeepsWhatTheLanguageGave) {
    common::setCaption(&form, "Console");
    form.setWindowTitle("Console V1");
    EXPECT_EQ(common::captionOf(&form), "Console");
    QWidget plain;
    plain.setWindowTitle("Plain");
    EXPECT_EQ(common::captionOf(&plain), "Plain");
}

// --- Callers' reports ---------------------------------------------------------

TEST(LanguageReportTest, EachOutcomeWithItsReport) {
    ASSERT_TRUE(QDir().mkpath(file("folder.lng")));
    const QString present = writeBytes("present.lng", "x\r\n");
    const common::LanguageReports main{"short", "error", "missing", "caption"};
    struct Case {
        const char* name;
        QString path;
        int result; // what the loader returns; 99 throws
        common::LanguageReports reports;
        common::LanguageLoadOutcome outcome;
        QStringList shown; // caption|text
        bool loaderRuns;
    };
    const QString app = QCoreApplication::applicationName();
    const std::vector<Case> cases = {
        {"empty path", QString(), 1, main, common::LanguageLoadOutcome::NoPath, {}, false},
        {"missing, main form", file("none.lng"), 1, main, common::LanguageLoadOutcome::Missing, {"caption|missing"},
         false},
        {"a folder is missing", file("folder.lng"), 1, main, common::LanguageLoadOutcome::Missing,
         {"caption|missing"}, false},
        {"missing, dialog", file("none.lng"), 1, common::dialogLanguageReports(),
         common::LanguageLoadOutcome::Missing, {}, false},
        {"loaded", present, 914, main, common::LanguageLoadOutcome::Loaded, {}, true},
        {"too short", present, -1, main, common::LanguageLoadOutcome::TooShort, {app + "|short"}, true},
        {"exception", present, 99, main, common::LanguageLoadOutcome::ReadError, {app + "|error"}, true},
        {"dialog too short", present, -1, common::dialogLanguageReports(), common::LanguageLoadOutcome::TooShort,
         {app + "|Wrong Language File, not completely loaded"}, true},
        {"dialog exception", present, 99, common::dialogLanguageReports(), common::LanguageLoadOutcome::ReadError,
         {app + "|Error Loading Language File"}, true},
    };
    for (const Case& c : cases) {
        MessageRecorder recorder;
        bool ran = false;
        const auto outcome = common::loadLanguageReported(
            c.path,
            [&](const QString& path) {
                ran = true;
                EXPECT_EQ(path, c.path);
                if (c.result == 99)
                    throw platform::FileError("unreadable");
                return c.result;
            },
            [&] { return c.reports; });
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(ran, c.loaderRuns) << c.name;
        QStringList shown;
        for (const RecordedMessage& m : recorder.messages) {
            shown << m.caption + u'|' + m.text;
            EXPECT_EQ(m.flags, 0u) << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A main form reports with the texts its table holds when the report is
// shown: a loader that failed after the message lines gives the file's text.
TEST(LanguageReportTest, ReportsAreTakenWhenShown) {
    const QString present = writeBytes("present2.lng", "x\r\n");
    MessageRecorder recorder;
    QString error = "built-in error";
    common::loadLanguageReported(
        present,
        [&](const QString&) -> int {
            error = "translated error";
            throw std::runtime_error("half-way");
        },
        [&] { return common::LanguageReports{"short", error, "missing", "caption"}; });
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "translated error");
}

TEST(LanguageReportTest, ThePathComesFromTheProgramsOwnValue) {
    EXPECT_EQ(common::languageFilePath(VistrelProgram::Console), QString());
    TRegTools reg;
    reg.WriteString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName), "/c.lng");
    reg.WriteString(QString::fromLatin1(DesignerFilesKey), QString::fromLatin1(LanguageValueName), "/d.lng");
    EXPECT_EQ(common::languageFilePath(VistrelProgram::Console), "/c.lng");
    EXPECT_EQ(common::languageFilePath(VistrelProgram::Designer), "/d.lng");
    EXPECT_EQ(common::languageFilePath(VistrelProgram::Client), QString());
}

} // namespace vistrel::test
