/*
 * Builds the label dialog's controls and layouts, gives them their built-in texts and wires their
 * signals to handlers that keep the preview label TestLabel in step with the controls. The canvas
 * calls fillFrom to copy a label's values into the controls and the preview, ShowModal to run the
 * dialog, and applyTo after OK to write the values back; editLabelProperties runs these three in
 * that order and marks the design unsaved. The Left field holds an anchor rather than the left
 * edge: for a centred or right-aligned label it is shifted by half or all of the width, and
 * applyTo undoes the shift with the label's final width. Language rows reach the controls through
 * LabelEditTargets, which sends rows for the preview label to its caption or to the surface's hint
 * and passes all other rows to the named widgets.
 */
#include "designer/label_edit_dialog.h"

#include "common/language_loader.h"
#include "common/language_report.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "designer/form1.h"
#include "designer/label_font_dialog.h"
#include "designer/language/label_edit_language_table.h"
#include "display/colors.h"
#include "display/display_surface.h"
#include "display/slabel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace vistrel::designer {

namespace {

using common::Entry;
using common::LanguageRow;
using display::TAlignment;
using display::TFontSpec;

// Lower bound of the Top and Left up-downs, which may go below zero; Height and Width start at 0,
// and all four share kLabelEditSizeMax as their upper bound.
constexpr int kLabelEditPositionMin = -30;
constexpr int kLabelEditSizeMax = 10000;

// The default colour chooser: the stored number becomes the dialog's starting colour, and a
// cancelled dialog gives an invalid colour, so color stays as it was and the result is false.
bool runLabelColorDialog(QWidget* parent, qint32& color) {
    const QColor chosen = QColorDialog::getColor(display::colorFromNumber(color), parent);
    if (!chosen.isValid())
        return false;
    color = display::colorNumber(chosen);
    return true;
}

// A binding list's item index for a stored number: none when the number
// lies outside the list.
int bindingListIndex(const QComboBox* list, int number) {
    // Example: with 5 items, number 3 gives index 3, while 5 or -2 give -1, which leaves the list
    // with no selection; applyTo then keeps the stored number.
    return number >= 0 && number < list->count() ? number : -1;
}

// The dialog's components as its language block reaches them: the plain
// widgets and lists by name, and the preview label, which is no widget.
class LabelEditTargets : public common::LanguageTargets {
public:
    explicit LabelEditTargets(TLabelEdit* form) : m_form(form), m_widgets(form) {}

    void apply(const LanguageRow& row, const QString& text) override {
        // TestLabel is no widget, so its rows are handled here: a Caption entry sets the preview
        // label's text, and any other entry becomes the hint of PreviewSurface, the widget that
        // shows the label.
        if (qstrcmp(row.component, "TestLabel") == 0) {
            if (row.entry == Entry::Caption)
                m_form->TestLabel->setCaption(text);
            else
                common::setHint(m_form->PreviewSurface, text);
            return;
        }
        m_widgets.apply(row, text);
    }

    // Mirrors apply, so reading a TestLabel row gives back what apply set; only the other widgets
    // make use of index.
    QString read(const LanguageRow& row, int index) const override {
        if (qstrcmp(row.component, "TestLabel") == 0)
            return row.entry == Entry::Caption ? m_form->TestLabel->caption() : common::hintOf(m_form->PreviewSurface);
        return m_widgets.read(row, index);
    }

private:
    TLabelEdit* m_form;
    common::WidgetTargets m_widgets;
};

// The two texts the loader reports when a language file is too short or cannot be read; a new set
// is built on each call.
common::LanguageReports labelEditLanguageReports() {
    common::LanguageReports reports;
    reports.tooShort = QStringLiteral("Wrong language file, not completely loaded");
    reports.readError = QStringLiteral("Error loading language file");
    return reports;
}

// Sets the object name and returns the widget, so creating and naming fit into one expression;
// these names are the component names that the language rows give.
template <typename T> T* labelEditNamed(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TLabelEdit::TLabelEdit(QWidget* parent) : TEditorDialog("LabelEdit", "Edit label", parent) {
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    resize(550, 341);

    // Each helper parents its widget to the dialog, so Qt deletes the widgets together with the
    // dialog.
    auto label = [this](const char* name) { return labelEditNamed(new QLabel(this), name); };
    auto list = [this](const char* name) {
        auto* cb = labelEditNamed(new QComboBox(this), name);
        cb->setMaxVisibleItems(20);
        return cb;
    };
    auto edit = [this](const char* name) { return labelEditNamed(new QLineEdit(this), name); };
    // Only the lower bound differs between up-downs: kLabelEditPositionMin for Top and Left, 0 for
    // Height and Width.
    auto upDown = [this](const char* name, int min) { return labelEditNamed(new common::TUpDown(min, kLabelEditSizeMax, this), name); };

    ChangeEventL = label("ChangeEventL");
    ChangeEventCB = list("ChangeEventCB");
    ContentL = label("ContentL");
    ContentCB = list("ContentCB");
    PositionL = label("PositionL");
    PositionCB = list("PositionCB");
    NumberL = label("NumberL");
    PlaceCB = list("PlaceCB");
    LabelNameL = label("LabelNameL");
    LabelNameL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = edit("Edit1");
    // A caption may be of any length: the edit must not cut it, or OK would
    // write the cut text back into the label.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    TopL = label("TopL");
    TopE = edit("TopE");
    TopUD = upDown("TopUD", kLabelEditPositionMin);
    LeftL = label("LeftL");
    LeftE = edit("LeftE");
    LeftUD = upDown("LeftUD", kLabelEditPositionMin);
    HeightL = label("HeightL");
    HeightE = edit("HeightE");
    HeightUD = upDown("HeightUD", 0);
    WidthL = label("WidthL");
    WidthE = edit("WidthE");
    WidthUD = upDown("WidthUD", 0);
    // Ties each up-down to the edit beside it; the textChanged connections further down pass typed
    // text back to the up-down.
    for (auto [e, ud] : {std::pair{TopE, TopUD}, {LeftE, LeftUD}, {HeightE, HeightUD}, {WidthE, WidthUD}})
        ud->associate(e);
    AutoSizeC = labelEditNamed(new QCheckBox(this), "AutoSizeC");
    PreviewGB = labelEditNamed(new QGroupBox(this), "PreviewGB");
    // The surface's parent is the group box, so the preview sits inside PreviewGB's own layout.
    PreviewSurface = labelEditNamed(new display::TDisplaySurface(PreviewGB), "PreviewSurface");
    // Named "TestLabel", the component name LabelEditTargets handles itself; it stands 4 pixels in
    // from the surface's top left corner.
    TestLabel = new display::TSLabel(PreviewSurface, QStringLiteral("TestLabel"));
    TestLabel->setLeft(4);
    TestLabel->setTop(4);
    Font = labelEditNamed(new QPushButton(this), "Font");
    Color = labelEditNamed(new QPushButton(this), "Color");
    LAlignmentCB = list("LAlignmentCB");
    TransparentCB = labelEditNamed(new QCheckBox(this), "TransparentCB");
    ShowFixedPitchOnly = labelEditNamed(new QCheckBox(this), "ShowFixedPitchOnly");
    OK = labelEditNamed(new QPushButton(this), "OK");
    Cancel = labelEditNamed(new QPushButton(this), "Cancel");
    // Runs once every QLabel exists: language texts and a label's name, shown in LabelNameL, then
    // appear literally, even when they contain markup characters.
    for (QLabel* l : findChildren<QLabel*>())
        l->setTextFormat(Qt::PlainText);
    // Each caption's access key moves the focus to the field it names.
    for (auto [l, field] : {std::pair<QLabel*, QWidget*>{TopL, TopE}, {LeftL, LeftE}, {HeightL, HeightE},
                            {WidthL, WidthE}, {ChangeEventL, ChangeEventCB}, {ContentL, ContentCB},
                            {PositionL, PositionCB}, {NumberL, PlaceCB}, {LabelNameL, Edit1}})
        common::setLabelBuddy(l, field);

    // Layout: bindings and text on top, geometry beside the preview, the
    // buttons and the alignment in the bottom right corner.
    auto* grid = new QGridLayout;
    // Rows 0 to 3 take the four bindings and row 4 the label name; each list and the edit span
    // grid columns 1 to 3.
    int row = 0;
    for (auto [l, cb] : {std::pair{ChangeEventL, ChangeEventCB}, {ContentL, ContentCB}, {PositionL, PositionCB},
                         {NumberL, PlaceCB}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(cb, row++, 1, 1, 3);
    }
    grid->addWidget(LabelNameL, row, 0);
    grid->addWidget(Edit1, row++, 1, 1, 3);
    auto* sizes = new QGridLayout;
    int sizeRow = 0;
    for (auto [l, e, ud] : {std::tuple{TopL, TopE, TopUD}, {LeftL, LeftE, LeftUD}, {HeightL, HeightE, HeightUD},
                            {WidthL, WidthE, WidthUD}}) {
        sizes->addWidget(l, sizeRow, 0);
        // Zero spacing joins each edit and its up-down so they read as one control.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(e);
        pair->addWidget(ud);
        sizes->addLayout(pair, sizeRow++, 1);
    }
    sizes->addWidget(AutoSizeC, sizeRow++, 0, 1, 2);
    // The stretch row below the auto size box keeps the geometry fields at the top when the dialog
    // grows.
    sizes->setRowStretch(sizeRow, 1);
    auto* preview = new QVBoxLayout(PreviewGB);
    preview->addWidget(PreviewSurface);
    auto* middle = new QHBoxLayout;
    middle->addLayout(sizes);
    // Stretch 1 gives the preview all spare width; the middle row in turn takes the spare height.
    middle->addWidget(PreviewGB, 1);
    auto* styleButtons = new QVBoxLayout;
    styleButtons->addWidget(Font);
    styleButtons->addWidget(Color);
    styleButtons->addStretch(1);
    middle->addLayout(styleButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ShowFixedPitchOnly);
    bottom->addStretch(1);
    bottom->addWidget(TransparentCB);
    bottom->addWidget(LAlignmentCB);
    bottom->addWidget(OK);
    bottom->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // The built-in texts go in first, so that a language file loaded in FormCreate afterwards can
    // overwrite them.
    LabelEditTargets targets(this);
    common::applyBuiltInTexts(labelEditLanguageBlock(), targets);

    // The default choosers use the dialog as parent; FontClick and ColorClick do nothing while a
    // chooser is empty.
    chooseFont = [this](TFontSpec& font, bool fixedPitchOnly) { return runLabelFontDialog(this, font, fixedPitchOnly); };
    chooseColor = [this](qint32& color) { return runLabelColorDialog(this, color); };

    // 1 and 2 are the codes that ShowModal maps back to OK and Cancel.
    connect(OK, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(Font, &QPushButton::clicked, this, &TLabelEdit::FontClick);
    connect(Color, &QPushButton::clicked, this, &TLabelEdit::ColorClick);
    // Also fires when fillFrom sets the text, so filling updates the preview caption too.
    connect(Edit1, &QLineEdit::textChanged, this, &TLabelEdit::Edit1Change);
    for (auto [e, ud] : {std::pair{TopE, TopUD}, {LeftE, LeftUD}, {HeightE, HeightUD}, {WidthE, WidthUD}})
        connect(e, &QLineEdit::textChanged, ud, &common::TUpDown::takeEditText);
    connect(LAlignmentCB, &QComboBox::activated, this, &TLabelEdit::LAlignmentCBChange);
    // toggled fires only when the check state changes, whether the user or setChecked changes it.
    connect(AutoSizeC, &QCheckBox::toggled, this, &TLabelEdit::AutoSizeCClick);
    // Enter confirms and Esc cancels wherever the focus is.
    watchKeys();

    // Comes last, once every widget exists, because it fills PlaceCB and may load a language file
    // over the built-in texts.
    FormCreate(true);
}

TLabelEdit::~TLabelEdit() = default;

void TLabelEdit::FormCreate(bool /*firstCreation*/) {
    // The layout fix-up of the first creation has nothing to move: the
    // dialog's layouts keep the bottom controls in their corner.
    loadLanguageBlockAroundNumbers(
        PlaceCB, [this](const QString& path) { return LoadLanguageLabelEdit(this, nullptr, path); },
        &labelEditLanguageReports);
}

// For callers outside this file, which hold the same routing as the loader on the heap.
std::unique_ptr<common::LanguageTargets> labelEditLanguageTargets(TLabelEdit* form) {
    return std::make_unique<LabelEditTargets>(form);
}

int LoadLanguageLabelEdit(TLabelEdit* form, QString* /*messages*/, const QString& fileName) {
    // Without a form there is nothing to fill; the result is -1, the same result as a file that is
    // too short.
    if (form == nullptr)
        return -1;
    LabelEditTargets targets(form);
    return common::loadLanguageBlock(labelEditLanguageBlock(), &targets, {}, fileName);
}

int TLabelEdit::ShowModal() {
    // Any result other than 1, such as the rejected result of closing the window, becomes 2.
    const int result = exec();
    return result == 1 ? 1 : 2;
}

// Copies the preview's measured size into the Height and Width fields; used while auto size lets
// the label size itself.
void TLabelEdit::takeTestLabelSize() {
    HeightUD->showPosition(TestLabel->height());
    WidthUD->showPosition(TestLabel->width());
}

void TLabelEdit::FontClick() {
    // The chooser works on a copy, so a cancel leaves the preview's font untouched; with auto size
    // on, the new font's size is measured into the fields.
    TFontSpec font = TestLabel->font();
    if (!chooseFont || !chooseFont(font, ShowFixedPitchOnly->isChecked()))
        return;
    TestLabel->setFont(font);
    if (AutoSizeC->isChecked())
        takeTestLabelSize();
}

void TLabelEdit::ColorClick() {
    // A colour does not change the size, so unlike FontClick nothing is measured again.
    qint32 color = TestLabel->color();
    if (chooseColor && chooseColor(color))
        TestLabel->setColor(color);
}

void TLabelEdit::Edit1Change() {
    // The caption is written as one design line: a pasted line break ends
    // the pasted text there, and what stood behind the cursor stays. Setting
    // the shortened text runs this handler again.
    const QString text = Edit1->text();
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0) {
        // Example: with "ab|cd" and the cursor at 2, pasting "X\nY" gives "abX\nYcd" with the
        // cursor at 5; the break lies at 3, pastedEnd is 5, the text becomes "abXcd" and the
        // cursor goes back to 3.
        const qsizetype pastedEnd = std::max<qsizetype>(Edit1->cursorPosition(), lineBreak);
        Edit1->setText(text.left(lineBreak) + text.mid(pastedEnd));
        Edit1->setCursorPosition(int(lineBreak));
        return;
    }
    // Reached only when the text holds no break, so the preview caption never holds one.
    TestLabel->setCaption(text);
    if (AutoSizeC->isChecked())
        takeTestLabelSize();
}

void TLabelEdit::LAlignmentCBChange() {
    // The list offers exactly the three alignments; no selection keeps the
    // preview's alignment.
    const int index = LAlignmentCB->currentIndex();
    // The list's order must match TAlignment's values 0 to 2, as fillFrom sets the index from the
    // enum value; activated fires only on a user choice, so fillFrom sets the preview's alignment
    // itself.
    if (index >= 0 && index <= 2)
        TestLabel->setAlignment(TAlignment(index));
}

void TLabelEdit::AutoSizeCClick() {
    const bool autoSize = AutoSizeC->isChecked();
    // While auto size is on, the size fields and their captions are disabled, since the label
    // measures itself; switching it off gives the preview the sizes the fields hold.
    for (QWidget* w : std::initializer_list<QWidget*>{HeightE, HeightL, HeightUD, WidthE, WidthL, WidthUD})
        w->setEnabled(!autoSize);
    TestLabel->setAutoSize(autoSize);
    if (autoSize) {
        takeTestLabelSize();
    } else {
        TestLabel->setHeight(HeightUD->position());
        TestLabel->setWidth(WidthUD->position());
    }
}

void TLabelEdit::fillFrom(const display::TSLabel& label) {
    // The preview first, then the auto size box and Edit1, whose handlers update the preview and,
    // under auto size, the size fields again.
    TestLabel->setCaption(label.caption());
    TestLabel->setColor(label.color());
    TestLabel->setFont(label.font());
    TestLabel->setHeight(label.height());
    TestLabel->setWidth(label.width());
    TestLabel->setAlignment(label.alignment());
    AutoSizeC->setChecked(label.autoSize());
    Edit1->setText(label.caption());
    TopUD->showPosition(label.top());
    // Example: left 100, width 60: a centred label shows anchor 130 and a right-aligned one 160.
    int anchor = label.left();
    if (label.alignment() == TAlignment::Center)
        anchor += label.width() / 2;
    else if (label.alignment() == TAlignment::Right)
        anchor += label.width();
    LeftUD->showPosition(anchor);
    WidthUD->showPosition(label.width());
    HeightUD->showPosition(label.height());
    LAlignmentCB->setCurrentIndex(int(label.alignment()));
    TransparentCB->setChecked(label.transparent());
    // A stored number outside its list leaves that list without a selection instead of picking an
    // item.
    ChangeEventCB->setCurrentIndex(bindingListIndex(ChangeEventCB, label.ChangeEvent));
    ContentCB->setCurrentIndex(bindingListIndex(ContentCB, label.Content));
    PositionCB->setCurrentIndex(bindingListIndex(PositionCB, label.Position));
    PlaceCB->setCurrentIndex(bindingListIndex(PlaceCB, label.Number));
    LabelNameL->setText(label.name());
}

// Copies the controls into the label; the order of steps is set by auto size and by the anchor.
void TLabelEdit::applyTo(display::TSLabel& label) const {
    label.setColor(TestLabel->color());
    label.setFont(TestLabel->font());
    const TAlignment alignment = TestLabel->alignment();
    label.setAlignment(alignment);
    // The text before the geometry: an auto-sized right-aligned label moves
    // its left edge whenever its text changes its width.
    label.setCaption(TestLabel->caption());
    label.setTop(TopUD->position());
    // Switching auto size off first makes an auto-sized label measure itself
    // again when it is switched on.
    label.setAutoSize(false);
    label.setAutoSize(AutoSizeC->isChecked());
    // Under auto size the label keeps the size it measured, and the size fields are ignored.
    if (!label.autoSize()) {
        label.setHeight(HeightUD->position());
        label.setWidth(WidthUD->position());
    }
    // The left edge last, from the anchor and the label's final width, so
    // the label stands at the anchor the dialog showed and took.
    const int width = label.width();
    // Example: anchor 130 and a final width of 80, centred, give left 90; right-aligned they give
    // 50.
    int left = LeftUD->position();
    if (alignment == TAlignment::Center)
        left -= width / 2;
    else if (alignment == TAlignment::Right)
        left -= width;
    label.setLeft(left);
    label.setTransparent(TransparentCB->isChecked());
    // A list without a selection (its stored number lies outside it) keeps
    // the stored number rather than writing -1 into the binding.
    auto keep = [](const QComboBox* list, qint32& number) {
        if (list->currentIndex() >= 0)
            number = list->currentIndex();
    };
    keep(ChangeEventCB, label.ChangeEvent);
    keep(ContentCB, label.Content);
    keep(PositionCB, label.Position);
    keep(PlaceCB, label.Number);
}

int editLabelProperties(TForm1& form, display::TSLabel& label, TLabelEdit& dialog) {
    // Only an OK result of 1 applies the values and marks the design unsaved, even when nothing
    // was changed; after Cancel the label and Saved stay as they were.
    dialog.fillFrom(label);
    const int result = dialog.ShowModal();
    if (result != 1)
        return result;
    dialog.applyTo(label);
    form.Saved = false;
    return result;
}

} // namespace vistrel::designer
