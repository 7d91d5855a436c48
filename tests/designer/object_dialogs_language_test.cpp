// The language blocks of the image, web-page, shape and video dialogs: the
// rows line by line against the file's layout and the totals per kind, and
// the loaders on the dialogs with numbered marker files, so that a shifted
// or swapped line shows as the wrong number.
#include "tests/support/qt_print.h"
#include "common/file_dialog.h"
#include "common/language_loader.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/language/object_dialogs_language_table.h"
#include "designer/object_dialogs.h"
#include "display/evaluation.h"
#include "display/shape.h"
#include "display/simage.h"
#include "display/slabel.h"
#include "platform/registry.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "tests/designer/dialog_answer.h"
#include "tests/designer/editor_forms.h"
#include "tests/designer/language_rows.h"
#include "tests/support/bad_files.h"
#include "tests/support/language_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace vistrel::designer {
namespace {

using common::Entry;
using common::LanguageRow;
using common::Vcl;
using platform::Registry;
using platform::RegistryRoot;

// --- the rows against the layout -------------------------------------------

using Expected = test::ExpectedRow;

// The expected rows of a block as the layout lists them: each component with
// its entries, one line each and in the order given (C caption, H hint,
// T text, F filter); the lines run on from the block's first line.
class Layout {
public:
    // The counter starts at the block's first line and goes up by one for each entry that takes a
    // line. After the last take, next() is one past the block's last line.
    explicit Layout(int first) : m_line(first) {}

    // Each character of entries adds one row on its own line, in string order. For example, "CH"
    // on a fresh Layout(380) gives a caption at 380 and a hint at 381. An empty string adds no
    // row.
    Layout& take(const char* component, Vcl vcl, const char* entries) {
        for (const char* e = entries; *e != '\0'; ++e)
            rows.push_back({m_line++, component, vcl, entryOf(*e), 0, {}});
        return *this;
    }
    // A list emptied, then one line per item.
    Layout& items(const char* component, const QStringList& texts) {
        // Clearing the list reads no line, so the row carries -1. The items take consecutive lines
        // with arg numbered from 0, and each carries its built-in text so the built-in lines can
        // be compared too.
        rows.push_back({-1, component, Vcl::ComboBox, Entry::ListClear, 0, {}});
        for (int k = 0; k < texts.size(); ++k)
            rows.push_back({m_line++, component, Vcl::ComboBox, Entry::Item, k, texts[k]});
        return *this;
    }
    Layout& reset(const char* component, int index) {
        // The selection reset reads no line either. Its index is the selection left after the
        // items: -1 for none in the image dialog, 0 for the first item in the shape dialog.
        rows.push_back({-1, component, Vcl::ComboBox, Entry::SelectionReset, index, {}});
        return *this;
    }
    // The caption labels of the position and size fields.
    Layout& boundsLabels() {
        // Each of the four labels takes two lines, caption then hint, so this adds eight lines.
        for (const char* label : {"TopL", "LeftL", "HeightL", "WidthL"})
            take(label, Vcl::Label, "CH");
        return *this;
    }
    // Their edits and up-downs, in the file's order: the up-downs of top and
    // left come between the two edits.
    Layout& boundsEdits() {
        // Four edits take two lines each and four up-downs one each, so this adds twelve lines.
        return take("TopE", Vcl::Edit, "TH")
            .take("TopUD", Vcl::UpDown, "H")
            .take("LeftUD", Vcl::UpDown, "H")
            .take("LeftE", Vcl::Edit, "TH")
            .take("HeightE", Vcl::Edit, "TH")
            .take("HeightUD", Vcl::UpDown, "H")
            .take("WidthUD", Vcl::UpDown, "H")
            .take("WidthE", Vcl::Edit, "TH");
    }
    int next() const { return m_line; }

    std::vector<Expected> rows;

private:
    // Every character other than C, H and T maps to Filter, so a wrong letter in an entries string
    // shows up as an unexpected filter row.
    static Entry entryOf(char c) {
        switch (c) {
        case 'C':
            return Entry::Caption;
        case 'H':
            return Entry::Hint;
        case 'T':
            return Entry::Text;
        default:
            return Entry::Filter;
        }
    }
    int m_line;
};

// Traced from 380: the form's hint is at 380 and its caption at 381, which are the marker caption
// L381 and the built-in "Image edit" used below. Image1 is at 382, the bounds labels run 383–390,
// and the bounds edits 409–420. The content items are at 424–425, the position items at 427–432
// and the filter at 435, giving the block's end of 436.
Layout imageLayout() {
    Layout l(380);
    l.take("ImageEdit", Vcl::Form, "HC").take("Image1", Vcl::Image, "H").boundsLabels();
    for (const char* label : {"ReloadL", "ContentL", "PositionL", "NumberL"})
        l.take(label, Vcl::Label, "CH");
    for (const char* button : {"Ok", "Cancel", "LoadImage"})
        l.take(button, Vcl::Button, "CH");
    l.take("StretchCB", Vcl::CheckBox, "CH").take("TransparentCB", Vcl::CheckBox, "CH").boundsEdits();
    l.take("ReloadE", Vcl::Edit, "TH").take("ReloadUD", Vcl::UpDown, "H");
    l.items("ContentCB", {"Static content", "Nation"}).take("ContentCB", Vcl::ComboBox, "H").reset("ContentCB", -1);
    l.items("PositionCB", {"Place", "Current", "Current+1", "Current+2", "Current+3", "Competitor List"})
        .take("PositionCB", Vcl::ComboBox, "H")
        .reset("PositionCB", -1);
    // The place list gets only a hint and a reset from the file. Its 999 numbered items are not
    // read from the language block.
    l.take("PlaceCB", Vcl::ComboBox, "H").reset("PlaceCB", -1);
    l.take("OpenImageDlg", Vcl::OpenPictureDialog, "F");
    return l;
}

// The web-page and video dialogs: the same controls but the switch, the file
// dialog and what the edit takes.
Layout sourceLayout(int first, const char* form, const char* editEntries, const char* switchName,
                    const char* fileDialog) {
    Layout l(first);
    // The web-page edit takes text and hint, and the video edit takes the hint only. That is why
    // the web-page block spans 436–469 (33 lines) and the video block 552–584 (32 lines).
    l.take(form, Vcl::Form, "HC").boundsLabels().take("Edit1", Vcl::Edit, editEntries);
    for (const char* button : {"Search", "Ok", "Cancel"})
        l.take(button, Vcl::Button, "CH");
    l.take(switchName, Vcl::CheckBox, "CH").boundsEdits().take(fileDialog, Vcl::OpenDialog, "F");
    return l;
}

Layout shapeLayout() {
    // Traced from 469: the bounds edits end at 495 and the four buttons fill 496–503. The
    // brush-style items start at 504, the pen-mode items at 514, the pen-style items at 532 and
    // the shape items at 543. The block ends at 552, which is 83 lines.
    Layout l(469);
    l.take("EditShape", Vcl::Form, "HC").boundsLabels().take("PenWidthL", Vcl::Label, "CH");
    l.take("PreviewGB", Vcl::GroupBox, "CH").take("Shape1", Vcl::Shape, "H").boundsEdits();
    for (const char* button : {"Cancel", "OK", "BrushColorB", "PenColorB"})
        l.take(button, Vcl::Button, "CH");
    l.items("BrushStyleCB", {"Solid", "Clear", "Horizontal", "Vertical", "Falling Diagonal", "Rising Diagonal",
                             "Cross", "Diagonal Cross"})
        .take("BrushStyleCB", Vcl::ComboBox, "TH")
        .reset("BrushStyleCB", 0);
    l.items("PenModeCB", {"Black", "White", "Nop", "Not", "Copy", "Not Copy", "Merge Pen Not", "Mask Pen Not",
                          "Merge Not Pen", "Mask Not Pen", "Merge", "Not Merge", "Mask", "Not Mask", "Xor", "Not Xor"})
        .take("PenModeCB", Vcl::ComboBox, "TH")
        .reset("PenModeCB", 0);
    l.items("PenStyleCB", {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot", "Clear", "Inside Frame"})
        .take("PenStyleCB", Vcl::ComboBox, "TH")
        .reset("PenStyleCB", 0);
    l.take("PenWidthE", Vcl::Edit, "TH");
    l.items("ShapeCB", {"Rectangle", "Square", "Round Rectangle", "Round Square", "Ellipse", "Circle"})
        .take("ShapeCB", Vcl::ComboBox, "TH")
        .reset("ShapeCB", 0);
    l.take("PenWidthUD", Vcl::UpDown, "H");
    return l;
}

// first is the block's first line and needs is one past its last. The blocks adjoin, so each
// block's needs equals the next block's first.
struct BlockCase {
    const char* name;
    common::LanguageBlock block;
    Layout layout;
    int first, needs;
};

std::vector<BlockCase> blockCases() {
    return {{"image", imageEditLanguageBlock(), imageLayout(), 380, 436},
            {"website", editWebsiteLanguageBlock(), sourceLayout(436, "EditWebsite", "TH", "FullScreen", "OpenWebsiteDlg"),
             436, 469},
            {"shape", editShapeLanguageBlock(), shapeLayout(), 469, 552},
            {"video", editVideoLanguageBlock(), sourceLayout(552, "EditVideo", "H", "StretchCB", "OpenVideo"), 552, 584}};
}

// Three checks per block: its own bounds, that the layout's line count runs exactly to needs, and
// the rows one by one through expectRows.
TEST(ObjectDialogLanguageRows, EveryLineInItsPlaceWithItsTarget) {
    for (const BlockCase& c : blockCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.block.firstLine, c.first);
        EXPECT_EQ(c.block.needs, c.needs);
        EXPECT_EQ(c.layout.next(), c.needs);
        test::expectRows(c.block, c.layout.rows);
    }
}

// Only entries that take a line count toward lines, and form rows are kept out of captions and
// hints. Image example: captions 8 labels + 3 buttons + 2 check boxes = 13; hints 1 + 8 + 3 + 2 +
// 8 + 2 + 3 = 27. The lines then total 2 + 13 + 5 + 27 + 8 + 1 = 56, which is 436 − 380. For the
// shape, items are 8 + 16 + 7 + 6 = 37.
TEST(ObjectDialogLanguageRows, TotalsByKind) {
    struct Totals {
        int lines, form, captions, texts, hints, items, filters, clears, resets;
    };
    const Totals expected[] = {
        {56, 2, 13, 5, 27, 8, 1, 2, 3},
        {33, 2, 8, 5, 17, 0, 1, 0, 0},
        {83, 2, 10, 9, 25, 37, 0, 4, 4},
        {32, 2, 8, 4, 17, 0, 1, 0, 0},
    };
    const std::vector<BlockCase> cases = blockCases();
    for (size_t b = 0; b < cases.size(); ++b) {
        SCOPED_TRACE(cases[b].name);
        Totals t{};
        for (const LanguageRow& row : cases[b].block.rows) {
            t.lines += common::takesLine(row.entry) ? 1 : 0;
            const bool form = row.vcl == Vcl::Form;
            t.form += form ? 1 : 0;
            t.captions += !form && row.entry == Entry::Caption ? 1 : 0;
            t.texts += row.entry == Entry::Text ? 1 : 0;
            t.hints += !form && row.entry == Entry::Hint ? 1 : 0;
            t.items += row.entry == Entry::Item ? 1 : 0;
            t.filters += row.entry == Entry::Filter ? 1 : 0;
            t.clears += row.entry == Entry::ListClear ? 1 : 0;
            t.resets += row.entry == Entry::SelectionReset ? 1 : 0;
        }
        const Totals& e = expected[b];
        EXPECT_EQ(t.lines, e.lines);
        EXPECT_EQ(t.form, e.form);
        EXPECT_EQ(t.captions, e.captions);
        EXPECT_EQ(t.texts, e.texts);
        EXPECT_EQ(t.hints, e.hints);
        EXPECT_EQ(t.items, e.items);
        EXPECT_EQ(t.filters, e.filters);
        EXPECT_EQ(t.clears, e.clears);
        EXPECT_EQ(t.resets, e.resets);
    }
}

TEST(ObjectDialogLanguageRows, BuiltInTextsTheDialogsAreKnownBy) {
    QStringList lines;
    for (const BlockCase& c : blockCases())
        lines << common::builtInLanguageLines(c.block);
    ASSERT_EQ(lines.size(), 584 - 380);
    const std::pair<int, const char*> known[] = {
        {381, "Image edit"},
        {391, "Reload time: [ms]"},
        {406, "Image scalable?"},
        {420, "Width in Pixels"},
        {437, "Edit Website"},
        {449, "Search for local file"},
        {454, "Full Screen"},
        {468, "HTML files|*.htm; *.html;|all files|*.*"},
        {469, "Settings of shape"},
        {470, "Edit shape"},
        {481, "Preview:"},
        {497, "abort edit shape"},
        {499, "Apply settings"},
        {512, "Solid"},
        {530, "Black"},
        {541, "1"},
        {549, "Rectangle"},
        {553, "Edit video"},
        {562, "Enter a website address"},
        {564, "Search for local File"},
        {570, "Use Full screen mode"},
        {583, "video files|*.avi; *.mov; *.mpg; *.mpeg;|all files|*.*"},
    };
    for (const auto& [line, text] : known)
        EXPECT_EQ(lines[line - 380], QString::fromUtf8(text)) << line;
    // Only non-emptiness is checked for this line.
    EXPECT_FALSE(lines[446 - 380].isEmpty()); // the web page's default address
}

// --- the loaders on the dialogs ---------------------------------------------

const QString kFilesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");
const QString kTooShort = QStringLiteral("Wrong Language File, not completely loaded");

using test::marker;

// Returns count markers, for lines first to first + count − 1, in order.
QStringList markers(int first, int count) {
    QStringList list;
    for (int k = 0; k < count; ++k)
        list << marker(first + k);
    return list;
}

QStringList itemTexts(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// If the settings file cannot be opened, the result is an empty array. Two reads of a missing file
// therefore compare equal.
QByteArray settingsBytes() {
    QFile f(Registry::settingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The four dialogs as the program creates them, each with its block and
// targets, in file order.
struct FourDialogs {
    // Building the dialogs already applies the stored language file: the tests compare captions
    // and reports straight after construction, with no FormCreate call.
    TImageEdit image;
    TEditWebsite website;
    TEditShape shape;
    TEditVideo video;

    struct Entry {
        QWidget* dialog;
        common::LanguageBlock block;
        std::unique_ptr<common::LanguageTargets> targets;
        // Repeats the load the way the program does, with a null argument.
        std::function<void()> formCreate; // the language command's call
    };
    // Each call builds fresh blocks and targets. The lambdas capture this, so the returned list
    // must not outlive the FourDialogs.
    std::vector<Entry> entries() {
        std::vector<Entry> list;
        list.push_back({&image, imageEditLanguageBlock(), imageEditLanguageTargets(&image),
                        [this] { image.FormCreate(nullptr); }});
        list.push_back({&website, editWebsiteLanguageBlock(), editWebsiteLanguageTargets(&website),
                        [this] { website.FormCreate(nullptr); }});
        list.push_back({&shape, editShapeLanguageBlock(), editShapeLanguageTargets(&shape),
                        [this] { shape.FormCreate(nullptr); }});
        list.push_back({&video, editVideoLanguageBlock(), editVideoLanguageTargets(&video),
                        [this] { video.FormCreate(nullptr); }});
        return list;
    }
    QStringList captions() const {
        return {common::captionOf(&image), common::captionOf(&website), common::captionOf(&shape),
                common::captionOf(&video)};
    }
    // The item counts of the six lists and the number list.
    std::vector<int> listLengths() const {
        return {image.ContentCB->count(),  image.PositionCB->count(), image.PlaceCB->count(),
                shape.BrushStyleCB->count(), shape.PenModeCB->count(), shape.PenStyleCB->count(),
                shape.ShapeCB->count()};
    }
};

// These lengths are the same whether the file loaded or not. The 999 belongs to the image's place
// list, whose items come from numbers rather than from the file.
const std::vector<int> kListLengths = {2, 6, 999, 8, 16, 7, 6};
const QStringList kBuiltInCaptions = {"Image edit", "Edit Website", "Edit shape", "Edit video"};
// The caption is the second line of each block (the hint is first): 380+1, 436+1, 469+1 and 552+1.
const QStringList kMarkerCaptions = {"L381", "L437", "L470", "L553"};

class ObjectDialogLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // Deleting the settings file gives each test an empty store. The static counter gives each
        // test its own directory.
        QFile::remove(Registry::settingsFilePath());
        static int run = 0;
        dir = vistrel::test::testRoot() + QStringLiteral("/objlang%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(dir));
    }
    void useLanguageFile(const QString& path) {
        Registry::writeString(RegistryRoot::CurrentUser, kFilesKey, QStringLiteral("Load Language File"), path);
    }
    QString markerFile(int count) {
        // Writes count numbered lines, each the letter L and its zero-based number, so marker(k)
        // is the text of line k.
        return vistrel::test::writeNumberedLines(dir + QStringLiteral("/m%1.lng").arg(count), count,
                                                 QStringLiteral("L"));
    }
    QStringList reports() const {
        QStringList texts;
        for (const auto& m : boxes.messages)
            texts << m.text;
        return texts;
    }

    vistrel::test::MessageRecorder boxes;
    QString dir;
};

TEST_F(ObjectDialogLanguage, MarkerFileFillsEveryLineOfTheFourBlocks) {
    // 605 lines run past the end of all four blocks (584), so every block loads.
    useLanguageFile(markerFile(605));
    FourDialogs d;
    EXPECT_EQ(reports(), QStringList());
    for (FourDialogs::Entry& e : d.entries()) {
        SCOPED_TRACE(e.dialog->objectName().toStdString());
        // A drop-down list's text selects its item of that text, none here:
        // the list ends with its first item selected.
        QStringList expected = markers(e.block.firstLine, e.block.needs - e.block.firstLine);
        int line = 0;
        int firstItemLine = -1;
        for (const LanguageRow& row : e.block.rows) {
            if (row.entry == Entry::Item && row.arg == 0)
                firstItemLine = row.line;
            if (!common::takesLine(row.entry))
                continue;
            if (row.vcl == Vcl::ComboBox && row.entry == Entry::Text)
                expected[line] = marker(firstItemLine);
            ++line;
        }
        EXPECT_EQ(common::currentLanguageLines(e.block, *e.targets, {}), expected);
    }
    EXPECT_EQ(d.captions(), kMarkerCaptions);
    EXPECT_EQ(common::hintOf(&d.image), "L380");
    EXPECT_EQ(common::hintOf(d.image.Image1), "L382");
    EXPECT_EQ(common::hintOf(d.image.Top.upDown), "L411");
    EXPECT_EQ(d.image.Left.edit->text(), "L413");
    EXPECT_EQ(d.image.Reload.label->text(), "L391");
    EXPECT_EQ(itemTexts(d.image.ContentCB), (QStringList{"L424", "L425"}));
    EXPECT_EQ(itemTexts(d.image.PositionCB), markers(427, 6));
    // The image lists end with no selection because their reset rows carry -1. The shape lists
    // below reset to 0.
    for (const QComboBox* list : {d.image.ContentCB, d.image.PositionCB, d.image.PlaceCB})
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(d.image.PlaceCB->count(), 999);
    EXPECT_EQ(d.image.PlaceCB->itemText(998), "999");
    EXPECT_EQ(common::hintOf(d.image.PlaceCB), "L434");
    EXPECT_EQ(d.image.OpenImageDlg.Filter, "L435");

    EXPECT_EQ(d.website.Edit1->text(), "L446");
    EXPECT_EQ(common::hintOf(d.website.Edit1), "L447");
    EXPECT_EQ(d.website.FullScreen->text(), "L454");
    EXPECT_EQ(d.website.OpenWebsiteDlg.Filter, "L468");

    EXPECT_EQ(itemTexts(d.shape.BrushStyleCB), markers(504, 8));
    EXPECT_EQ(itemTexts(d.shape.PenModeCB), markers(514, 16));
    EXPECT_EQ(itemTexts(d.shape.PenStyleCB), markers(532, 7));
    EXPECT_EQ(itemTexts(d.shape.ShapeCB), markers(543, 6));
    for (const QComboBox* list : {d.shape.BrushStyleCB, d.shape.PenModeCB, d.shape.PenStyleCB, d.shape.ShapeCB})
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
    EXPECT_EQ(common::hintOf(d.shape.BrushStyleCB), "L513");
    EXPECT_EQ(d.shape.PreviewGB->title(), "L481");
    EXPECT_EQ(common::hintOf(d.shape.PreviewSurface), "L483");
    EXPECT_EQ(d.shape.findChild<QPushButton*>("Cancel")->text(), "L496");
    EXPECT_EQ(d.shape.findChild<QPushButton*>("OK")->text(), "L498");
    EXPECT_EQ(d.shape.PenWidth.edit->text(), "L541");
    EXPECT_EQ(common::hintOf(d.shape.PenWidth.upDown), "L551");

    EXPECT_EQ(common::hintOf(d.video.Edit1), "L562");
    // The video edit's entries are hint only, so the load writes no text into it.
    EXPECT_EQ(d.video.Edit1->text(), QString());
    EXPECT_EQ(d.video.StretchCB->text(), "L569");
    EXPECT_EQ(d.video.OpenVideo.Filter, "L583");
}

TEST_F(ObjectDialogLanguage, ShortFileAtEachBlockBoundary) {
    struct Case {
        int lines;
        int loaded; // how many of the four dialogs, in file order, load
    };
    // Each length is one short of a block's needs, or exactly 584. 435 loads nothing; 468 loads
    // only the image; 551 loads two dialogs; 583 loads three; 584 loads all four. A block loads
    // only when the file has at least needs lines.
    const Case cases[] = {{435, 0}, {468, 1}, {551, 2}, {583, 3}, {584, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        useLanguageFile(markerFile(c.lines));
        boxes.messages.clear();
        FourDialogs d;
        // The dialogs that loaded show their markers and the rest keep their built-in captions.
        // Each dialog that did not load reports once.
        QStringList captions = kMarkerCaptions.mid(0, c.loaded) + kBuiltInCaptions.mid(c.loaded);
        EXPECT_EQ(d.captions(), captions);
        QStringList expected;
        for (int k = c.loaded; k < 4; ++k)
            expected << kTooShort;
        EXPECT_EQ(reports(), expected);
        // The lists keep the same lengths whether or not their block loaded.
        EXPECT_EQ(d.listLengths(), kListLengths);
        EXPECT_EQ(d.image.ContentCB->itemText(0), c.loaded >= 1 ? "L424" : "Static content");
        EXPECT_EQ(d.shape.BrushStyleCB->itemText(0), c.loaded >= 3 ? "L504" : "Solid");
    }
    // A file that is not there: silent; one that cannot be read: each
    // dialog says so. Either way the built-in texts.
    vistrel::test::BadFiles bad;
    // An empty report means no message is expected.
    const std::pair<QString, QString> unread[] = {
        {dir + "/none.lng", QString()},
        {bad.oversized(platform::FileKind::Language, ".lng"), QStringLiteral("Error Loading Language File")},
    };
    for (const auto& [path, report] : unread) {
        useLanguageFile(path);
        boxes.messages.clear();
        FourDialogs d;
        EXPECT_EQ(reports(), report.isEmpty() ? QStringList() : QStringList(4, report));
        EXPECT_EQ(d.captions(), kBuiltInCaptions);
        EXPECT_EQ(d.listLengths(), kListLengths);
    }
}

TEST_F(ObjectDialogLanguage, ReloadsKeepListLengthsAndAShortFileKeepsTheLoadedTexts) {
    useLanguageFile(markerFile(605));
    FourDialogs d;
    std::vector<FourDialogs::Entry> entries = d.entries();
    // Each reload empties a list before adding its items, so three further runs leave the lengths
    // unchanged and the resets restore the selections.
    for (int run = 0; run < 3; ++run) {
        for (FourDialogs::Entry& e : entries)
            e.formCreate();
        EXPECT_EQ(d.listLengths(), kListLengths) << run;
    }
    EXPECT_EQ(d.image.PlaceCB->currentIndex(), -1);
    EXPECT_EQ(d.shape.ShapeCB->currentIndex(), 0);
    EXPECT_EQ(reports(), QStringList());

    // No loader brings back a built-in text: a short file leaves the last
    // file's texts, and each dialog reports it.
    useLanguageFile(markerFile(300));
    // A 300-line file is short for all four blocks. Each dialog reports it and keeps the previous
    // file's markers, with no fallback to the built-in texts.
    for (FourDialogs::Entry& e : entries)
        e.formCreate();
    EXPECT_EQ(reports(), QStringList(4, kTooShort));
    EXPECT_EQ(d.captions(), kMarkerCaptions);
    EXPECT_EQ(d.listLengths(), kListLengths);
    EXPECT_EQ(d.image.ContentCB->itemText(1), "L425");
}

TEST_F(ObjectDialogLanguage, NoHandlerRunsAndNothingIsStoredDuringALoad) {
    // This state is set before any signal is connected, so only changes made during the load are
    // counted.
    FourDialogs d;
    display::TPen pen = d.shape.Shape1->pen();
    pen.width = 7;
    pen.mode = display::TPenMode(14);
    d.shape.Shape1->setPen(pen);
    display::TBrush brush = d.shape.Shape1->brush();
    brush.style = display::TBrushStyle(3);
    d.shape.Shape1->setBrush(brush);
    d.image.StretchCB->setChecked(false);
    d.website.FullScreen->setChecked(true);
    int fired = 0;
    // Every toggle, text change, index change and activation in the four dialogs bumps fired; the
    // load must leave it at 0.
    for (QWidget* dialog : std::initializer_list<QWidget*>{&d.image, &d.website, &d.shape, &d.video}) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            QObject::connect(box, &QCheckBox::toggled, [&] { ++fired; });
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            QObject::connect(edit, &QLineEdit::textChanged, [&] { ++fired; });
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            QObject::connect(list, &QComboBox::currentIndexChanged, [&] { ++fired; });
            QObject::connect(list, &QComboBox::activated, [&] { ++fired; });
        }
    }
    useLanguageFile(markerFile(605));
    // The snapshot is taken after the language path is stored, so only writes made during the load
    // could change it.
    const QByteArray store = settingsBytes();
    for (FourDialogs::Entry& e : d.entries())
        e.formCreate();
    ASSERT_EQ(d.captions(), kMarkerCaptions);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(d.shape.Shape1->pen().width, 7);
    EXPECT_EQ(int(d.shape.Shape1->pen().mode), 14);
    EXPECT_EQ(int(d.shape.Shape1->brush().style), 3);
    EXPECT_FALSE(d.image.Height.edit->isEnabled());
    EXPECT_FALSE(d.website.Top.edit->isEnabled());
    EXPECT_EQ(settingsBytes(), store);
}

class EditorLanguageLines : public ObjectDialogLanguage, protected test::EditorForms {
protected:
    // The editor's forms are released in each test's teardown.
    void TearDown() override { forms.reset(); }
};

TEST_F(EditorLanguageLines, WrittenFromTheEditorTheFourBlocksAreTheBuiltInTexts) {
    startEditor();
    // With the settings file removed and no language file stored, the editor's forms hold the
    // built-in texts. The four blocks' stretch from 380 to 584 must match them exactly.
    const QStringList lines = designerLanguageLines(*forms);
    ASSERT_EQ(lines.size(), 605);
    QStringList builtIn;
    for (const BlockCase& c : blockCases())
        builtIn << common::builtInLanguageLines(c.block);
    EXPECT_EQ(lines.mid(380, 584 - 380), builtIn);
}

// --- translated lists on the editor -----------------------------------------

class TranslatedLists : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        static int run = 0;
        // Each test gets its own work directory under the test root, and the editor starts there.
        work = vistrel::test::testRoot() + QStringLiteral("/objlists%1/W").arg(++run);
        ASSERT_TRUE(QDir().mkpath(work));
        ASSERT_NO_FATAL_FAILURE(startEditorIn(work));
        // Every line a marker but the image's first content item, which is
        // empty; the dialogs take it as the language command has them do.
        QStringList lines = markers(0, 605);
        lines[424].clear();
        QFile f(work + "/t.lng");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lines are joined with CR LF and written as UTF-8.
        f.write(lines.join("\r\n").toUtf8());
        f.close();
        Registry::writeString(RegistryRoot::CurrentUser, kFilesKey, QStringLiteral("Load Language File"),
                              f.fileName());
        // Only the image and shape dialogs are reloaded with the marker file.
        forms->ImageEdit->FormCreate(form());
        forms->EditShape->FormCreate(form());
    }
    void TearDown() override { forms.reset(); }
    display::TEvaluation& model() const { return *form()->Evaluation; }
    void run(const QString& line) { model().EvaluateCommand(line); }

    vistrel::test::MessageRecorder boxes;
    QString work;
};

TEST_F(TranslatedLists, OkAppliesTheNumbersTheObjectsStore) {
    TImageEdit* imageDialog = forms->ImageEdit;
    ASSERT_NE(imageDialog, nullptr);
    EXPECT_EQ(itemTexts(imageDialog->ContentCB), (QStringList{QString(), "L425"}));

    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(work + "/flag.png"));
    // The image's picture file and visibility are set through commands; its fields are then set
    // directly.
    run("Image 2 File flag.png");
    run("Image 2 Visible 1");
    display::TSImage* image = model().Images[2];
    image->FileName = work + "/flag.png";
    image->Content = 0;
    // The place list's texts start at 1, so stored Number 12 selects the item "13". Position 4
    // selects 427 + 4, shown as L431.
    image->Position = 4;
    image->Number = 12;
    QStringList shown;
    test::answerDialog<TImageEdit>(
        [&shown](TImageEdit* d) {
            shown << d->ContentCB->currentText() << d->PositionCB->currentText() << d->PlaceCB->currentText();
        },
        1);
    ASSERT_TRUE(form()->editImageProperties(image));
    // The dialog shows the texts at the stored indexes, and Ok writes the same numbers back: the
    // objects store indexes, not texts.
    EXPECT_EQ(shown, (QStringList{QString(), "L431", "13"}));
    EXPECT_EQ(image->Content, 0);
    EXPECT_EQ(image->Position, 4);
    EXPECT_EQ(image->Number, 12);

    run("Shape 1 Visible 1");
    run("Shape 1 BStyle 5");
    run("Shape 1 PMode 9");
    run("Shape 1 PStyle 6");
    run("Shape 1 Shape 3");
    display::TShape* shape = model().Shapes[1];
    shown.clear();
    test::answerDialog<TEditShape>(
        [&shown](TEditShape* d) {
            for (const QComboBox* list : {d->BrushStyleCB, d->PenModeCB, d->PenStyleCB, d->ShapeCB})
                shown << list->currentText();
        },
        1);
    ASSERT_TRUE(form()->editShapeProperties(shape));
    // Each index is offset from its list's first item line: 504+5, 514+9, 532+6 and 543+3.
    EXPECT_EQ(shown, (QStringList{"L509", "L523", "L538", "L546"}));
    EXPECT_EQ(int(shape->brush().style), 5);
    EXPECT_EQ(int(shape->pen().mode), 9);
    EXPECT_EQ(int(shape->pen().style), 6);
    EXPECT_EQ(int(shape->shape()), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

// A label bound by choosing a translated item stores the item's number, and
// the saved design carries it.
TEST_F(TranslatedLists, LabelBoundByATranslatedItemStoresItsNumber) {
    forms->LabelEdit->FormCreate(false);
    form()->AddLabelClick();
    auto* label = qobject_cast<display::TSLabel*>(form()->SelectedObject.data());
    ASSERT_NE(label, nullptr);
    test::answerDialog<TLabelEdit>(
        [](TLabelEdit* d) { d->ContentCB->setCurrentIndex(d->ContentCB->findText("L266")); }, 1);
    form()->ObjectProperties1Click();
    EXPECT_EQ(label->Content, 45);
    const QString path = work + "/bound.txt";
    ASSERT_TRUE(form()->WriteDesignFile(path));
    // The saved design line names the label by its object name without the first five characters,
    // followed by Settings with the stored 45.
    EXPECT_TRUE(platform::readLines(path).contains(QStringLiteral("Label %1 Settings 0 45 0 0").arg(label->objectName().mid(5))));
    EXPECT_TRUE(boxes.messages.empty());
}

} // namespace
} // namespace vistrel::designer
