/*
 * Builds the design-values dialog: four edits for position and size, each tied to an up-down over
 * 0 to 10000, two colour panels that open a colour chooser when clicked, and five check boxes.
 * Texts come first from the block's built-in rows, then from the language file in FormCreate,
 * which also reads the save-as-Unicode switch through TRegTools. FormDestroy, or the destructor if
 * it has not run, writes that switch back. Callers fill the dialog with setValues, setColors and
 * setFileSwitches and read it with values, colors, switches and changedSizes; changedSizes
 * compares the size edits with the texts setValues left in them.
 */
#include "designer/new_design_dialog.h"

#include "common/qestring.h"
#include "common/regtools.h"
#include "common/up_down.h"
#include "common/widget_targets.h"
#include "designer/core/new_design_settings.h"
#include "designer/language/load_language_design_dialogs.h"
#include "display/colors.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace vistrel::designer {

namespace {

constexpr int kMaxExtent = 10000;

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The up-down's position as the edit beside it gives it: a number in the
// edit counts (clamped to the range); any other text leaves the position.
int positionOf(const common::TUpDown* upDown) {
    // For the extents' range of 0 to 10000, '250' gives 250, '12000' gives 10000 and '-5' gives 0,
    // while 'abc' keeps the up-down's last position.
    const std::optional<qint32> typed = platform::parseInt(upDown->associated()->text());
    return typed ? std::clamp<int>(*typed, upDown->min(), upDown->max()) : upDown->position();
}

void setPositionOf(common::TUpDown* upDown, int value) {
    upDown->setPosition(value);
    // The edit shows the position read back after setPosition, so the number shown is the one the
    // up-down holds.
    upDown->associated()->setText(QString::number(upDown->position()));
}

} // namespace

TColorPanel::TColorPanel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(60, 21);
    setCursor(Qt::PointingHandCursor);
    setColor(0);
}

void TColorPanel::setColor(qint32 colorNumber) {
    m_color = colorNumber;
    QPalette p = palette();
    p.setColor(QPalette::Window, display::colorFromNumber(colorNumber));
    setPalette(p);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A click needs a left-button release inside the panel: pressing on it and releasing after
    // dragging off emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// A static, assignable chooser that chooseColorOf calls through. This default opens Qt's
// non-native colour dialog at the panel's colour. Cancelling gives an invalid colour and so
// nullopt, which leaves the panel as it was.
TNewDesign::ColorChooser TNewDesign::chooseColor = [](QWidget* parent, qint32 start) -> std::optional<qint32> {
    const QColor chosen =
        QColorDialog::getColor(display::colorFromNumber(start), parent, QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return std::nullopt;
    return display::colorNumber(chosen);
};

TNewDesign::TNewDesign(QWidget* parent) : TEditorDialog("NewDesign", "Enter Design Values", parent) {
    const auto label = [this](const char* name) {
        auto* l = named(new QLabel(this), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    const auto extent = [this](const char* edit, const char* upDown, QLineEdit*& e, common::TUpDown*& ud) {
        e = named(new QLineEdit(this), edit);
        // All four up-downs, X and Y included, run from 0 to kMaxExtent, so positionOf clamps
        // typed values outside that range.
        ud = named(new common::TUpDown(0, kMaxExtent, this), upDown);
        ud->associate(e);
        setPositionOf(ud, 0);
    };
    const auto check = [this](const char* name) { return named(new QCheckBox(this), name); };

    // Components in the form's creation order; their texts come from the
    // dialog's language rows.
    XLabel1 = label("XLabel1");
    YLabel1 = label("YLabel1");
    WidthL = label("WidthL");
    HeightL = label("HeightL");
    BackgroundL = label("BackgroundL");
    TrColorL = label("TrColorL");
    extent("ClientX", "ClientXUD", ClientX, ClientXUD);
    extent("ClientY", "ClientYUD", ClientY, ClientYUD);
    extent("ClientWidth", "ClientWidthUD", ClientWidth, ClientWidthUD);
    extent("ClientHeight", "ClientHeightUD", ClientHeight, ClientHeightUD);
    BGColor = named(new TColorPanel(this), "BGColor");
    TrColor = named(new TColorPanel(this), "TrColor");
    Transparency = check("Transparency");
    SaveClientInfoCB = check("SaveClientInfoCB");
    ClearClientCB = check("ClearClientCB");
    RecalcObjectsCB = check("RecalcObjectsCB");
    SaveAsUnicodeCB = check("SaveAsUnicodeCB");

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [l, e, ud] :
         {std::tuple{XLabel1, ClientX, ClientXUD}, std::tuple{YLabel1, ClientY, ClientYUD},
          std::tuple{WidthL, ClientWidth, ClientWidthUD}, std::tuple{HeightL, ClientHeight, ClientHeightUD}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(ud, row, 2);
        ++row;
    }
    grid->addWidget(BackgroundL, row, 0);
    grid->addWidget(BGColor, row++, 1, 1, 2);
    grid->addWidget(TrColorL, row, 0);
    grid->addWidget(TrColor, row++, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (QCheckBox* c : {Transparency, SaveClientInfoCB, ClearClientCB, RecalcObjectsCB, SaveAsUnicodeCB})
        layout->addWidget(c);
    layout->addLayout(okCancelRow(Ok, Cancel));
    // Each caption's access key moves the focus to the field it names (the
    // colour panels take no focus).
    for (auto [l, e] :
         {std::pair{XLabel1, ClientX}, {YLabel1, ClientY}, {WidthL, ClientWidth}, {HeightL, ClientHeight}})
        common::setLabelBuddy(l, e);
    // The built-in texts go on first, and FormCreate then loads the language file over them, so a
    // file too short for the block leaves the English texts in place.
    applyDesignDialogBuiltInTexts(this, newDesignLanguageBlock());
    // A dialog border: the size is fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter closes as Ok and Esc as Cancel, whichever control has the focus.
    watchKeys();

    connect(BGColor, &TColorPanel::clicked, this, [this] { BGColorClick(); });
    connect(TrColor, &TColorPanel::clicked, this, [this] { TrColorClick(); });

    // Called with this as sender, so the layout is adjusted and the registry tool is created. A
    // call with another sender only reloads the texts and switches.
    FormCreate(this);
}

TNewDesign::~TNewDesign() {
    // m_destroyed makes the switch write-back happen once, whether FormDestroy ran earlier or runs
    // only here.
    if (!m_destroyed)
        FormDestroy();
}

void TNewDesign::FormCreate(QObject* sender) {
    if (sender == this) {
        QeString::AdjustFormLayout(this);
        m_regTools = std::make_unique<TRegTools>();
    }
    loadLanguageBlock([this](const QString& path) { return LoadLanguageNewDesign(this, nullptr, path); });
    if (m_regTools)
        SaveAsUnicodeCB->setChecked(readSaveAsUnicode(*m_regTools));
    // This box is checked on every FormCreate; a later setFileSwitches call gives it a design's
    // own value.
    SaveClientInfoCB->setChecked(true);
}

void TNewDesign::FormDestroy() {
    m_destroyed = true;
    if (m_regTools)
        writeSaveAsUnicode(*m_regTools, SaveAsUnicodeCB->isChecked());
    m_regTools.reset();
}

void TNewDesign::BGColorClick() {
    chooseColorOf(BGColor);
}

void TNewDesign::TrColorClick() {
    chooseColorOf(TrColor);
}

void TNewDesign::chooseColorOf(TColorPanel* panel) {
    if (const std::optional<qint32> chosen = chooseColor(this, panel->color()))
        panel->setColor(*chosen);
}

DesignValues TNewDesign::values() const {
    return {positionOf(ClientXUD), positionOf(ClientYUD), positionOf(ClientWidthUD), positionOf(ClientHeightUD)};
}

void TNewDesign::setValues(const DesignValues& values) {
    setPositionOf(ClientXUD, values.x);
    setPositionOf(ClientYUD, values.y);
    setPositionOf(ClientWidthUD, values.width);
    setPositionOf(ClientHeightUD, values.height);
    // The sizes are kept as texts after setPositionOf has rewritten them. With width 800 shown as
    // '800', typing '0800' makes changedSizes report a change even though values() still gives
    // 800.
    m_shownWidth = ClientWidth->text();
    m_shownHeight = ClientHeight->text();
}

ChangedSizes TNewDesign::changedSizes() const {
    return {ClientWidth->text() != m_shownWidth, ClientHeight->text() != m_shownHeight};
}

DesignColors TNewDesign::colors() const {
    return {BGColor->color(), TrColor->color(), Transparency->isChecked()};
}

void TNewDesign::setColors(const DesignColors& colors) {
    BGColor->setColor(colors.background);
    TrColor->setColor(colors.transparent);
    Transparency->setChecked(colors.transparency);
}

DesignSwitches TNewDesign::switches() const {
    return {ClearClientCB->isChecked(), SaveClientInfoCB->isChecked(), RecalcObjectsCB->isChecked(),
            SaveAsUnicodeCB->isChecked()};
}

void TNewDesign::setFileSwitches(const DesignSwitches& switches) {
    // Only two switches come from the design: RecalcObjectsCB keeps its state, and SaveAsUnicodeCB
    // keeps the value read in FormCreate.
    ClearClientCB->setChecked(switches.ClearClient);
    SaveClientInfoCB->setChecked(switches.SaveClientInfo);
}

} // namespace vistrel::designer
