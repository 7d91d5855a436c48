// The editor's language file across all of its forms: the English file
// written from the running editor and read back unchanged, numbered marker
// files, files that end at a block boundary, encodings and line breaks, empty
// lines, a console file, and bad files, each with its boxes, forms that stay
// usable and nothing stored.
#include "common/choose_work_dir_form.h"
#include "common/widget_targets.h"
#include "designer/label_edit_dialog.h"
#include "designer/new_design_dialog.h"
#include "designer/object_dialogs.h"
#include "display/evaluation.h"
#include "platform/text_file.h"
#include "tests/designer/designer_language.h"
#include "tests/support/bad_files.h"
#include "tests/support/qt_print.h"
#include "tests/support/time_bounds.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace vistrel::designer::test {
namespace {

const QString kWrong = QStringLiteral("Wrong Language File, not completely loaded");
const QString kLabelWrong = QStringLiteral("Wrong language file, not completely loaded");
const QString kTitleTail = QStringLiteral(" V" VISTREL_VERSION);

// The editor's blocks as a language file lays them out: form, first line,
// lines needed.
struct LayoutBlock {
    const char* form;
    int firstLine;
    int needs;
};
const LayoutBlock kLayout[] = {
    {"Form1", 0, 97},         {"NewDesign", 97, 141},  {"LabelEdit", 141, 373},
    {"EditScript", 373, 380}, {"ImageEdit", 380, 436}, {"EditWebsite", 436, 469},
    {"EditShape", 469, 552},  {"EditVideo", 552, 584}, {"ChooseWorkDirForm", 584, 605},
};
constexpr int kEditorLines = 605;

// The boxes a start with a file of count lines shows, in creation order:
// one for every form whose block the file does not complete.
QStringList shortFileBoxes(const DesignerForms& forms, qsizetype count) {
    QStringList boxes;
    for (const DesignerLanguageForm& form : designerLanguageForms(forms))
        if (count < form.block.needs)
            boxes << (form.formName == QLatin1String("LabelEdit") ? kLabelWrong : kWrong);
    return boxes;
}

QByteArray utf8File(const QStringList& lines) {
    return platform::encodeText(lines.join("\r\n"), platform::TextEncoding::Utf8Bom);
}

using DesignerLanguageFile = DesignerLanguage;

TEST_F(DesignerLanguageFile, EveryFormsBlockLiesWhereTheFileHasIt) {
    startWith(QString());
    const std::vector<DesignerLanguageForm> list = designerLanguageForms(*forms);
    ASSERT_FALSE(list.empty());
    int previousNeeds = 0;
    for (const DesignerLanguageForm& form : list) {
        SCOPED_TRACE(form.formName.toStdString());
        const auto layout = std::find_if(std::begin(kLayout), std::end(kLayout), [&](const LayoutBlock& b) {
            return form.formName == QLatin1String(b.form);
        });
        ASSERT_NE(layout, std::end(kLayout));
        EXPECT_EQ(form.block.firstLine, layout->firstLine);
        EXPECT_EQ(form.block.needs, layout->needs);
        EXPECT_EQ(form.block.firstLine, previousNeeds);
        EXPECT_TRUE(common::languageRowProblems(form.block).isEmpty())
            << common::languageRowProblems(form.block).join("; ").toStdString();
        previousNeeds = form.block.needs;
    }
    EXPECT_EQ(list.size(), std::size(kLayout));
    EXPECT_EQ(list.back().block.needs, kEditorLines);
}

// Written from the running editor with no language file, the file holds every
// line of the layout, the built-in texts in their places; read back into
// fresh forms it changes no line and shows no box.
TEST_F(DesignerLanguageFile, TheEnglishFileWrittenFromTheEditorLoadsBackUnchanged) {
    startWith(QString());
    EXPECT_TRUE(boxes->messages.empty());
    const QStringList shown = designerLanguageLines(*forms);
    EXPECT_EQ(shown.size(), kEditorLines);
    const QStringList english = designerEnglishLanguageLines(*forms);
    EXPECT_EQ(english.size(), kEditorLines);
    EXPECT_EQ(lineDifferences(shown, expectedLines(english)), QStringList());
    EXPECT_EQ(english[31], QStringLiteral("Vistrel Designer "));
    EXPECT_EQ(english[0], kWrong);

    const QString path = writeLines("english.lng", shown);
    EXPECT_EQ(common::readLanguageFile(path), shown);
    startWith(path);
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), shown), QStringList());
    EXPECT_EQ(form()->windowTitle(), english[31] + kTitleTail);
}

// Line k holds "L" + k: every form shows the lines of its block; lines past
// the last block change nothing.
TEST_F(DesignerLanguageFile, AMarkerFileReachesEveryForm) {
    for (int count : {kEditorLines, kEditorLines + 95}) {
        SCOPED_TRACE(count);
        const QStringList lines = markerLines(count);
        startWith(writeLines(QStringLiteral("m%1.lng").arg(count), lines));
        EXPECT_TRUE(boxes->messages.empty());
        EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());
        EXPECT_EQ(form()->windowTitle(), "L31" + kTitleTail);
        const QList<QAction*> menus = form()->menuBar()->actions();
        ASSERT_EQ(menus.size(), 4);
        EXPECT_EQ(menus[0]->text(), "L39");
        EXPECT_EQ(menus[1]->menu()->actions().at(1)->text(), "L55");
        EXPECT_EQ(menus[3]->menu()->actions().at(0)->toolTip(), "L94");
        EXPECT_EQ(form()->Messages[29], "L29");
        EXPECT_EQ(common::captionOf(forms->NewDesign), "L98");
        EXPECT_EQ(common::captionOf(forms->ChooseWorkDirForm), "L585");
        EXPECT_EQ(forms->ChooseWorkDirForm->Search->toolTip(), "L602");
        EXPECT_EQ(forms->LabelEdit->ChangeEventCB->itemText(0), "L196");
        EXPECT_EQ(forms->LabelEdit->PlaceCB->count(), 999);
    }
}

// Loading into the running forms, as a reload does, runs none of their
// handlers (no control tells of a change, no menu command runs) and stores
// nothing; loading again gives the same forms, the lists keep their lengths.
TEST_F(DesignerLanguageFile, LoadingIntoRunningFormsRunsNoHandlerAndStoresNothing) {
    startWith(QString());
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const auto watch = [&spies](auto* sender, auto signal) { spies.push_back(std::make_unique<QSignalSpy>(sender, signal)); };
    for (auto* w : form()->findChildren<QLineEdit*>())
        watch(w, &QLineEdit::textChanged);
    for (auto* w : form()->findChildren<QAbstractButton*>()) {
        watch(w, &QAbstractButton::toggled);
        watch(w, &QAbstractButton::clicked);
    }
    for (auto* w : form()->findChildren<QComboBox*>()) {
        watch(w, &QComboBox::currentIndexChanged);
        watch(w, &QComboBox::currentTextChanged);
    }
    for (auto* w : form()->findChildren<QPlainTextEdit*>())
        watch(w, &QPlainTextEdit::textChanged);
    for (auto* w : form()->findChildren<QAbstractSpinBox*>())
        watch(w, &QAbstractSpinBox::editingFinished);
    for (auto* a : form()->findChildren<QAction*>()) {
        watch(a, &QAction::triggered);
        watch(a, &QAction::toggled);
    }
    ASSERT_GT(spies.size(), 50u);
    const QByteArray store = settingsBytes();

    const QStringList lines = markerLines(kEditorLines);
    const QString path = writeLines("running.lng", lines);
    for (int round = 0; round < 2; ++round) {
        for (DesignerLanguageForm& f : designerLanguageForms(*forms))
            EXPECT_EQ(common::loadLanguageBlock(f.block, f.targets.get(), f.messages, path), f.block.needs)
                << f.formName.toStdString();
        EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());
        EXPECT_EQ(forms->LabelEdit->ChangeEventCB->count(), 24);
        EXPECT_EQ(forms->LabelEdit->ContentCB->count(), 138);
    }
    int emitted = 0;
    for (const auto& spy : spies)
        emitted += int(spy->count());
    EXPECT_EQ(emitted, 0);
    EXPECT_EQ(settingsBytes(), store);
    EXPECT_TRUE(boxes->messages.empty());
}

// A file that ends at or just before a block's end: the forms whose blocks it
// completes take their lines, every other form keeps its built-in texts and
// shows its box, in creation order.
TEST_F(DesignerLanguageFile, AFileEndingAtABlockBoundaryLoadsTheBlocksItCompletes) {
    for (const LayoutBlock& block : kLayout) {
        for (int count : {block.needs - 1, block.needs}) {
            SCOPED_TRACE(QStringLiteral("%1 lines (%2)").arg(count).arg(block.form).toStdString());
            const QStringList lines = markerLines(count);
            startWith(writeLines("short.lng", lines));
            EXPECT_EQ(boxTexts().join(" / ").toStdString(), shortFileBoxes(*forms, count).join(" / ").toStdString());
            for (const vistrel::test::RecordedMessage& box : boxes->messages)
                EXPECT_EQ(box.flags, 0u);
            EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());
            EXPECT_EQ(form()->windowTitle(), (count >= 97 ? QStringLiteral("L31") : QStringLiteral("Vistrel Designer ")) + kTitleTail);
        }
    }
}

// The forms in the order the editor creates them, each with its block.
const char* const kCreationOrder[] = {"Form1",       "NewDesign", "LabelEdit", "EditScript",       "ImageEdit",
                                      "EditWebsite", "EditShape", "EditVideo", "ChooseWorkDirForm"};

// The form whose creation shows a box now: the dialog of the main form
// created last, the main form before any of them.
QString formBeingCreated() {
    QString name = QStringLiteral("Form1");
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1*>(window) != nullptr)
            for (QObject* child : window->children())
                if (child->isWidgetType() &&
                    std::find(std::begin(kCreationOrder), std::end(kCreationOrder), child->objectName()) !=
                        std::end(kCreationOrder))
                    name = child->objectName();
    return name;
}

// A box of every form from first on, in creation order; the label dialog
// says it in its own words.
std::vector<std::pair<QString, QString>> boxesFrom(const char* first, const QString& text, const QString& labelText) {
    std::vector<std::pair<QString, QString>> boxes;
    bool on = false;
    for (const char* form : kCreationOrder) {
        on = on || QLatin1String(form) == QLatin1String(first);
        if (on)
            boxes.emplace_back(form, QLatin1String(form) == QLatin1String("LabelEdit") ? labelText : text);
    }
    return boxes;
}

// A bad file at the start: each form that does not get its block says so in a
// box of its own while it is created. A folder is no file: the dialogs load
// nothing and say nothing, the main form says it cannot load the file.
TEST_F(DesignerLanguageFile, EachFormReportsABadFileAtTheStart) {
    const QString error = QStringLiteral("Error Loading Language File");
    const QString labelError = QStringLiteral("Error loading language file");
    const QString folder = dir + QStringLiteral("/folder.lng");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto lines = [&](int count) { return writeLines(QStringLiteral("n%1.lng").arg(count), markerLines(count)); };
    struct Case {
        const char* name;
        QString path;
        std::vector<std::pair<QString, QString>> boxes; // the form that shows it, its text
    };
    const Case cases[] = {
        {"604 lines", lines(604), boxesFrom("ChooseWorkDirForm", kWrong, kLabelWrong)},
        {"583 lines", lines(583), boxesFrom("EditVideo", kWrong, kLabelWrong)},
        {"468 lines", lines(468), boxesFrom("EditWebsite", kWrong, kLabelWrong)},
        {"372 lines", lines(372), boxesFrom("LabelEdit", kWrong, kLabelWrong)},
        {"140 lines", lines(140), boxesFrom("NewDesign", kWrong, kLabelWrong)},
        {"96 lines", lines(96), boxesFrom("Form1", kWrong, kLabelWrong)},
        {"empty", lines(0), boxesFrom("Form1", kWrong, kLabelWrong)},
        // Reading it from its start fails even for root.
        {"unreadable", QStringLiteral("/proc/self/mem"), boxesFrom("Form1", error, labelError)},
        {"a folder", folder, {{"Form1", QStringLiteral("Could not load Language File")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms.reset();
        boxes.reset();
        setDesignerLanguageFile(c.path);
        std::vector<std::pair<QString, QString>> shown;
        platform::MessageBoxAnswerer previous =
            platform::setMessageBoxAnswerer([&](const QString&, const QString& text, unsigned) {
                shown.emplace_back(formBeingCreated(), text);
                return platform::IdOk;
            });
        startEditor();
        platform::setMessageBoxAnswerer(std::move(previous));
        EXPECT_EQ(shown, c.boxes);
    }
}

TEST_F(DesignerLanguageFile, EncodingsAndLineBreaksGiveTheSameForms) {
    QStringList lines = markerLines(kEditorLines);
    const QString counter = QString::fromUtf8("Zähler");
    lines[31] = counter;
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Without a mark, valid UTF-8 reads as UTF-8; one byte that is no UTF-8
    // makes the whole file Windows-1252, its UTF-8 letters two characters.
    QStringList misread = lines;
    misread[31] = QString::fromUtf8("ZÃ¤hler");
    misread[40] = QString::fromUtf8("é");
    QByteArray notUtf8 = text.toUtf8();
    notUtf8.replace("\r\nL40\r\n", "\r\n\xE9\r\n");
    QByteArray mixed;
    for (int i = 0; i < lines.size(); ++i)
        mixed += platform::encodeText(lines[i], platform::TextEncoding::Utf8) +
                 (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        const QStringList& shown;
    };
    const Case cases[] = {
        {"UTF-8 with mark", platform::encodeText(text, platform::TextEncoding::Utf8Bom), lines},
        {"UTF-16 LE", platform::encodeText(text, platform::TextEncoding::Utf16Bom), lines},
        {"UTF-16 BE", platform::encodeText(text, platform::TextEncoding::Utf16BeBom), lines},
        {"Windows-1252", platform::encodeText(text, platform::TextEncoding::Ansi), lines},
        {"UTF-8 without mark", text.toUtf8(), lines},
        {"UTF-8 without mark, one byte not UTF-8", notUtf8, misread},
        {"CR LF, CR and LF mixed", "\xEF\xBB\xBF" + mixed, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(writeBytes("enc.lng", c.bytes));
        EXPECT_TRUE(boxes->messages.empty());
        EXPECT_EQ(form()->windowTitle(), c.shown[31] + kTitleTail);
        EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(c.shown)), QStringList());
    }
}

// An empty line empties its target; an empty item line still adds an item.
TEST_F(DesignerLanguageFile, EmptyLinesEmptyTheirTargets) {
    QStringList lines = markerLines(kEditorLines);
    lines[37].clear();
    startWith(writeLines("e37.lng", lines));
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_TRUE(form()->OpenDesignDlg.Filter.isEmpty());
    EXPECT_EQ(form()->SaveDesignDlg.Filter, "L38");

    const QStringList empty(kEditorLines);
    startWith(writeLines("empty-lines.lng", empty));
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(empty)), QStringList());
    EXPECT_EQ(form()->windowTitle(), kTitleTail);
    EXPECT_EQ(forms->LabelEdit->ChangeEventCB->count(), 24);
    EXPECT_EQ(forms->LabelEdit->ContentCB->count(), 138);
    EXPECT_EQ(forms->LabelEdit->PositionCB->count(), 9);
}

// A console file is long enough for every editor block: its lines go to the
// editor's targets without a box.
TEST_F(DesignerLanguageFile, AConsoleFileFillsTheEditorsFormsWithoutABox) {
    const QStringList lines = markerLines(914);
    startWith(writeLines("console.lng", lines));
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_EQ(form()->windowTitle(), "L31" + kTitleTail);
    EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());
}

// A label's caption line marks its access key with "&", as the buttons' and
// menu items' lines do: a label that names a field underlines the key, which
// moves the focus to that field; a label without a field shows the caption
// without the mark. The lines read back as the file has them.
TEST_F(DesignerLanguageFile, LabelCaptionsTakeTheirAccessKeys) {
    const QStringList lines = markerLines(kEditorLines, QStringLiteral("&L"));
    startWith(writeLines("keys.lng", lines));
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());

    // The field each label names, by form; none for the colour panels' labels.
    std::map<std::pair<QString, QString>, QString> fieldOf = {
        {{"NewDesign", "XLabel1"}, "ClientX"},       {{"NewDesign", "YLabel1"}, "ClientY"},
        {{"NewDesign", "WidthL"}, "ClientWidth"},    {{"NewDesign", "HeightL"}, "ClientHeight"},
        {{"NewDesign", "BackgroundL"}, ""},          {{"NewDesign", "TrColorL"}, ""},
        {{"LabelEdit", "ChangeEventL"}, "ChangeEventCB"}, {{"LabelEdit", "LabelNameL"}, "Edit1"},
        {{"ImageEdit", "ReloadL"}, "ReloadE"},        {{"EditShape", "PenWidthL"}, "PenWidthE"},
        {{"ChooseWorkDirForm", "WorkDirL"}, "WorkDirE"},
    };
    for (const char* form : {"LabelEdit", "ImageEdit", "EditWebsite", "EditShape", "EditVideo"})
        for (const char* bound : {"Top", "Left", "Height", "Width"})
            fieldOf[{form, QString::fromLatin1(bound) + "L"}] = QString::fromLatin1(bound) + "E";
    for (const char* form : {"LabelEdit", "ImageEdit"}) {
        fieldOf[{form, "ContentL"}] = "ContentCB";
        fieldOf[{form, "PositionL"}] = "PositionCB";
        fieldOf[{form, "NumberL"}] = "PlaceCB";
    }
    const std::map<QString, QWidget*> windows = {
        {"NewDesign", static_cast<QWidget*>(forms->NewDesign)},
        {"LabelEdit", static_cast<QWidget*>(forms->LabelEdit)},
        {"ImageEdit", static_cast<QWidget*>(forms->ImageEdit)},
        {"EditWebsite", static_cast<QWidget*>(forms->EditWebsite)},
        {"EditShape", static_cast<QWidget*>(forms->EditShape)},
        {"EditVideo", static_cast<QWidget*>(forms->EditVideo)},
        {"ChooseWorkDirForm", static_cast<QWidget*>(forms->ChooseWorkDirForm)},
    };
    size_t checked = 0;
    for (const DesignerLanguageForm& form : designerLanguageForms(*forms)) {
        for (const common::LanguageRow& row : form.block.rows) {
            const QString name = QString::fromLatin1(row.component);
            if (row.vcl != common::Vcl::Label || row.entry != common::Entry::Caption || name == "TestLabel")
                continue;
            SCOPED_TRACE((form.formName + " " + name).toStdString());
            ASSERT_TRUE(windows.count(form.formName));
            ASSERT_TRUE(fieldOf.count({form.formName, name}));
            auto* label = windows.at(form.formName)->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr);
            const QString line = lines[form.block.fileLine(row)];
            const QString field = fieldOf.at({form.formName, name});
            if (field.isEmpty()) {
                EXPECT_EQ(label->buddy(), nullptr);
                EXPECT_EQ(label->text(), line.mid(1));
            } else {
                ASSERT_NE(label->buddy(), nullptr);
                EXPECT_EQ(label->buddy()->objectName(), field);
                EXPECT_EQ(label->buddy()->window(), label->window());
                EXPECT_EQ(label->text(), line); // Qt hides the mark and underlines the key
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, fieldOf.size());
}

// The settings store as text without the language file's value: what the
// start stored besides it.
QByteArray storeWithoutLanguageValue() {
    QList<QByteArray> kept;
    for (const QByteArray& line : settingsBytes().split('\n'))
        if (!line.contains("\"Load Language File\"="))
            kept << line;
    return kept.join('\n');
}

// Bad files: each gives its boxes and loads the blocks it completes, the
// forms stay usable (a label is added on the canvas, the label dialog's lists
// have their lengths), and the start stores nothing that a start without a
// language file does not.
class DesignerBadLanguageFile : public DesignerLanguage {
protected:
    void SetUp() override {
        DesignerLanguage::SetUp();
        setDesignerLanguageFile(QString());
        startWith(QString());
        ASSERT_TRUE(boxes->messages.empty());
        withoutFile = storeWithoutLanguageValue();
        ASSERT_FALSE(withoutFile.isEmpty());
    }

    void expectBadFile(const char* name, const QString& path, const QStringList& lines, const QStringList& boxesDue) {
        SCOPED_TRACE(name);
        forms.reset();
        QFile::remove(platform::Registry::settingsFilePath());
        startWith(path);
        EXPECT_EQ(boxTexts(), boxesDue);
        EXPECT_EQ(lineDifferences(designerLanguageLines(*forms), expectedLines(lines)), QStringList());
        EXPECT_EQ(storeWithoutLanguageValue(), withoutFile);

        TLabelEdit* dialog = forms->LabelEdit;
        EXPECT_EQ(dialog->ChangeEventCB->count(), 24);
        EXPECT_EQ(dialog->ContentCB->count(), 138);
        EXPECT_EQ(dialog->PositionCB->count(), 9);
        EXPECT_EQ(dialog->PlaceCB->count(), 999);
        ASSERT_NE(form()->Evaluation, nullptr);
        form()->Evaluation->setWebBrowserAllowed(false);
        const auto& labels = form()->Evaluation->Labels;
        const auto* selectedBefore = form()->SelectedObject.data();
        form()->AddLabelClick();
        EXPECT_NE(form()->SelectedObject.data(), selectedBefore);
        EXPECT_NE(std::find(labels.begin(), labels.end(), form()->SelectedObject.data()), labels.end());
        EXPECT_FALSE(form()->Saved);
    }

    QByteArray withoutFile;
};

TEST_F(DesignerBadLanguageFile, EmptyShortBinaryAndOddFilesGiveTheirResults) {
    expectBadFile("empty", writeBytes("empty.lng", QByteArray()), {}, shortFileBoxes(*forms, 0));
    for (const LayoutBlock& block : kLayout) {
        const QStringList lines = markerLines(block.needs - 1);
        expectBadFile(block.form, writeLines("short.lng", lines), lines, shortFileBoxes(*forms, lines.size()));
    }

    QByteArray oddUtf16 = platform::encodeText(markerLines(kEditorLines).join("\n"), platform::TextEncoding::Utf16Bom);
    oddUtf16.chop(1);
    expectBadFile("UTF-16 of odd length", writeBytes("odd.lng", oddUtf16), common::languageLines(oddUtf16),
                  shortFileBoxes(*forms, common::languageLines(oddUtf16).size()));

    // A NUL character ends the text: the blocks after it are not complete.
    for (int line : {31, 200, 600}) {
        QStringList lines = markerLines(kEditorLines);
        lines[line] = "L" + QString(QChar(0)) + QString::number(line);
        const QByteArray bytes = utf8File(lines);
        const QStringList read = common::languageLines(bytes);
        ASSERT_EQ(read.size(), line + 1);
        expectBadFile("NUL", writeBytes("nul.lng", bytes), read, shortFileBoxes(*forms, read.size()));
    }

    QByteArray binary(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(1234);
    for (char& b : binary)
        b = char(random.bounded(256));
    const QStringList noise = common::languageLines(binary);
    expectBadFile("binary", writeBytes("binary.lng", binary), noise, shortFileBoxes(*forms, noise.size()));
}

TEST_F(DesignerBadLanguageFile, LargeFilesLoadWhole) {
    const QStringList many = markerLines(100000);
    expectBadFile("100,000 lines", writeBytes("many.lng", utf8File(many)), many, {});

    QStringList wide = markerLines(kEditorLines);
    const QString megabyte(1024 * 1024, QChar(u'W'));
    for (int line : {0, 31, 98, 115, 163, 178, 196, 585})
        wide[line] = megabyte + QString::number(line);
    // A line of 1 MB reaches a caption, a message, a list item and the label's
    // text whole; a number edit keeps what it can hold.
    QStringList shown = wide;
    for (int line : {115, 178})
        shown[line].truncate(QLineEdit().maxLength());
    expectBadFile("lines of 1 MB", writeBytes("wide.lng", utf8File(wide)), shown, {});
    EXPECT_EQ(form()->Messages[0], wide[0]);
    EXPECT_EQ(form()->windowTitle(), wide[31] + kTitleTail);
    EXPECT_EQ(forms->LabelEdit->Edit1->text(), wide[163]);
    EXPECT_EQ(forms->LabelEdit->ChangeEventCB->itemText(0), wide[196]);
}

// A path that names no file, or no regular file (a folder, a named pipe, an
// endless device, a socket): the main form alone says so, and nothing waits
// on the pipe.
TEST_F(DesignerBadLanguageFile, AMissingOrIrregularFileIsReportedByTheMainFormOnly) {
    vistrel::test::BadFiles bad;
    QList<vistrel::test::BadFile> paths = bad.nonRegular(QStringLiteral(".lng"));
    paths.prepend({"missing", dir + QStringLiteral("/missing.lng")});
    for (const vistrel::test::BadFile& path : paths) {
        QElapsedTimer timer;
        timer.start();
        expectBadFile(path.name, path.path, {}, {QStringLiteral("Could not load Language File")});
        EXPECT_LT(timer.elapsed(), vistrel::test::HangMs) << path.name;
        ASSERT_EQ(boxes->messages.size(), 1u) << path.name;
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Error Loading Language File"));
        EXPECT_EQ(boxes->messages[0].flags, 0u);
    }
}

// A file that cannot be read: every form says so with its own text and keeps
// its built-in texts.
TEST_F(DesignerBadLanguageFile, AnUnreadableFileIsReportedByEveryForm) {
    QStringList boxesDue;
    for (const DesignerLanguageForm& form : designerLanguageForms(*forms))
        boxesDue << (form.formName == QLatin1String("LabelEdit") ? QStringLiteral("Error loading language file")
                                                                 : QStringLiteral("Error Loading Language File"));
    // Reading this file from its start fails even for root; the other one is
    // larger than any language file.
    vistrel::test::BadFiles bad;
    expectBadFile("unreadable", QStringLiteral("/proc/self/mem"), {}, boxesDue);
    expectBadFile("oversized", bad.oversized(platform::FileKind::Language, QStringLiteral(".lng")), {}, boxesDue);
}

} // namespace
} // namespace vistrel::designer::test
