/*
 * Creates, registers and drives a form's named components from language rows, and reads their
 * values back. m_items maps each name to its object, its file dialog and its component class,
 * while m_names keeps the order in which names were added. build walks the rows: the first row for
 * a name creates a component of the row's class, later rows must carry the same class, and apply
 * then handles every row by its entry kind. File dialogs are not widgets and are owned in
 * m_dialogs. A tab sheet is added to the most recently created page control, so a PageControl row
 * must come before its sheets. Each mismatch between a row and its component throws logic_error
 * naming the row's line, component and entry.
 */
#include "console/form_components.h"

#include "common/file_dialog.h"
#include "common/up_down.h"
#include "console/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>

namespace vistrel::console {

namespace {

// This property on a radio group holds its selection from a ListClear row until a SelectionKept
// row restores it.
const char* const kKeptIndex = "keptItemIndex";

// Never returns. The message holds the reason, the row's source line, its component and its entry
// name.
[[noreturn]] void fail(const LanguageRow& row, const char* what) {
    throw std::logic_error(std::string(what) + ": line " + std::to_string(row.line) + " " + row.component + " " +
                           entryName(row.entry));
}

QTabWidget* tabWidgetOf(const QWidget* page) {
    // The search starts at the page's parent and climbs, because a tab page's direct parent is the
    // tab widget's internal stack, not the tab widget itself. A null page, or no tab widget above
    // it, gives null.
    for (QWidget* w = page ? page->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

} // namespace

FormComponents::FormComponents(QWidget* form, const QString& formName) : m_form(form) {
    // The form is registered under its own name with class Form, so Caption rows for that name set
    // the form's caption.
    m_form->setObjectName(formName);
    m_items.insert(formName, Item{form, nullptr, Vcl::Form});
    m_names << formName;
}

FormComponents::~FormComponents() = default;

void FormComponents::add(const QString& name, QObject* object) {
    // A name can be registered only once; objects added here are recorded with class Form.
    if (m_items.contains(name))
        throw std::logic_error("Component " + name.toStdString() + " exists already");
    object->setObjectName(name);
    m_items.insert(name, Item{object, nullptr, Vcl::Form});
    m_names << name;
}

QObject* FormComponents::object(const QString& name) const {
    // A missing name gives the fields of a default Item.
    return m_items.value(name).object;
}

common::TFileDialog* FormComponents::dialog(const QString& name) const {
    return m_items.value(name).dialog;
}

Vcl FormComponents::vclOf(const QString& name) const {
    return m_items.value(name).vcl;
}

void FormComponents::create(const QString& name, Vcl vcl) {
    Item item;
    item.vcl = vcl;
    QWidget* widget = nullptr;
    switch (vcl) {
    case Vcl::Form:
        throw std::logic_error("Form row for another form: " + name.toStdString());
    case Vcl::Label: {
        auto* label = new QLabel(m_form);
        // Plain text, so translated captions are never read as markup.
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case Vcl::Edit:
        widget = new QLineEdit(m_form);
        break;
    case Vcl::MaskEdit: {
        auto* edit = new QLineEdit(m_form);
        // The control stays a QLineEdit; the property only records the class that the row names.
        edit->setProperty("vclClass", QStringLiteral("TMaskEdit"));
        widget = edit;
        break;
    }
    case Vcl::Button: {
        auto* button = new QPushButton(m_form);
        // With autoDefault off, focus alone does not make the button a dialog's default button.
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case Vcl::CheckBox:
        widget = new QCheckBox(m_form);
        break;
    case Vcl::RadioButton:
        widget = new QRadioButton(m_form);
        break;
    case Vcl::GroupBox:
        widget = new QGroupBox(m_form);
        break;
    case Vcl::Panel: {
        // A panel is a framed label with centred plain text.
        auto* panel = new QLabel(m_form);
        panel->setTextFormat(Qt::PlainText);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        widget = panel;
        break;
    }
    case Vcl::RadioGroup:
        widget = new TRadioGroup(m_form);
        break;
    case Vcl::ComboBox:
        widget = new QComboBox(m_form);
        break;
    case Vcl::UpDown:
        widget = new common::TUpDown(0, 100, m_form);
        break;
    case Vcl::TrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, m_form);
        slider->setRange(0, 10);
        widget = slider;
        break;
    }
    case Vcl::Memo: {
        auto* memo = new QPlainTextEdit(m_form);
        // Tab moves focus instead of inserting a tab character.
        memo->setTabChangesFocus(true);
        widget = memo;
        break;
    }
    case Vcl::Image: {
        auto* image = new QLabel(m_form);
        image->setProperty("vclClass", QStringLiteral("TImage"));
        image->setAlignment(Qt::AlignCenter);
        widget = image;
        break;
    }
    case Vcl::TabSheet: {
        auto* tabs = qobject_cast<QTabWidget*>(m_lastPageControl);
        if (tabs == nullptr)
            throw std::logic_error("Tab sheet without a page control: " + name.toStdString());
        // The sheet is created without a parent; addTab reparents it into the page control, and a
        // Caption row sets its tab text later.
        widget = new QWidget;
        tabs->addTab(widget, QString());
        break;
    }
    case Vcl::PageControl: {
        auto* tabs = new QTabWidget(m_form);
        m_lastPageControl = tabs;
        widget = tabs;
        break;
    }
    case Vcl::Shape:
    case Vcl::MenuItem:
        throw std::logic_error("No such component on a console form: " + name.toStdString());
    case Vcl::OpenDialog:
    case Vcl::SaveDialog:
    case Vcl::OpenPictureDialog: {
        // Only SaveDialog opens for saving; OpenPictureDialog is an open dialog too. No widget is
        // made, so the name reaches the dialog only through its constructor.
        auto kind = vcl == Vcl::SaveDialog ? common::TFileDialog::Save : common::TFileDialog::Open;
        m_dialogs.push_back(std::make_unique<common::TFileDialog>(kind, name));
        item.dialog = m_dialogs.back().get();
        break;
    }
    }
    if (widget != nullptr) {
        widget->setObjectName(name);
        item.object = widget;
    }
    m_items.insert(name, item);
    m_names << name;
}

void FormComponents::build(std::span<const LanguageRow> rows) {
    for (const LanguageRow& row : rows) {
        // Message rows belong to a message table, not to a component, so they are skipped here;
        // apply rejects them.
        if (row.entry == Entry::Message)
            continue;
        const QString name = QString::fromLatin1(row.component);
        if (!m_items.contains(name))
            create(name, row.vcl);
        else if (m_items.value(name).vcl != row.vcl)
            fail(row, "Component of another class");
        // A row with null text applies an empty string.
        apply(row, row.text ? QString::fromUtf8(row.text) : QString());
    }
}

void FormComponents::apply(const LanguageRow& row, const QString& text) {
    const Item item = m_items.value(QString::fromLatin1(row.component));
    if (item.object == nullptr && item.dialog == nullptr)
        fail(row, "No component");
    QObject* object = item.object;
    // The component's signals are held back while the row is applied, so changing its text, items
    // or selection runs no handler.
    const QSignalBlocker blocker(object);
    auto* widget = qobject_cast<QWidget*>(object);

    switch (row.entry) {
    case Entry::Message:
        fail(row, "No message table");
    case Entry::Caption:
        if (item.vcl == Vcl::Form)
            common::setCaption(widget, text);
        else if (item.vcl == Vcl::TabSheet)
            tabWidgetOf(widget)->setTabText(tabWidgetOf(widget)->indexOf(widget), text);
        else if (auto* label = qobject_cast<QLabel*>(object))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(object))
            group->setTitle(text);
        else
            fail(row, "No caption");
        return;
    case Entry::Hint:
        if (widget == nullptr)
            fail(row, "No hint");
        if (item.vcl == Vcl::TabSheet) {
            // A tab sheet keeps the hint text as a property and shows it as the tab's tooltip.
            widget->setProperty("hint", text);
            tabWidgetOf(widget)->setTabToolTip(tabWidgetOf(widget)->indexOf(widget), hintToolTip(text));
        } else {
            common::setHint(widget, text);
        }
        return;
    case Entry::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            edit->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->isEditable())
            combo->setEditText(text);
        else if (combo)
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        else
            fail(row, "No text");
        return;
    case Entry::Filter:
        if (item.dialog == nullptr)
            fail(row, "No filter");
        item.dialog->Filter = text;
        return;
    case Entry::Item:
        if (auto* combo = qobject_cast<QComboBox*>(object))
            combo->addItem(text);
        else if (auto* group = qobject_cast<TRadioGroup*>(object))
            group->addItem(text);
        else
            fail(row, "No items");
        return;
    case Entry::MemoLine:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
            memo->appendPlainText(text);
        else
            fail(row, "No lines");
        return;
    case Entry::ListClear:
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            combo->clear();
        } else if (auto* group = qobject_cast<TRadioGroup*>(object)) {
            // The index is saved before the items are cleared, and a later SelectionKept row
            // restores it. For example, with index 2 saved and the items added again, item 2 is
            // selected again.
            group->setProperty(kKeptIndex, group->itemIndex());
            group->clearItems();
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
            memo->clear();
        } else {
            fail(row, "No list");
        }
        return;
    case Entry::SelectionReset:
        if (auto* combo = qobject_cast<QComboBox*>(object))
            combo->setCurrentIndex(row.arg);
        else
            fail(row, "No selection");
        return;
    case Entry::SelectionKept:
        if (auto* group = qobject_cast<TRadioGroup*>(object))
            group->setItemIndex(group->property(kKeptIndex).toInt());
        else
            fail(row, "No radio group");
        return;
    case Entry::FontCharset:
        // Qt text is Unicode: there is no character set to take over.
        return;
    }
}

QString FormComponents::read(const LanguageRow& row, int index) const {
    // Reads the row's entry back from the component; index is used only for Item and MemoLine
    // rows.
    const Item item = m_items.value(QString::fromLatin1(row.component));
    if (item.object == nullptr && item.dialog == nullptr)
        fail(row, "No component");
    const QObject* object = item.object;
    const auto* widget = qobject_cast<const QWidget*>(object);

    switch (row.entry) {
    case Entry::Caption:
        if (item.vcl == Vcl::Form)
            return common::captionOf(widget);
        if (item.vcl == Vcl::TabSheet)
            return tabWidgetOf(widget)->tabText(tabWidgetOf(widget)->indexOf(const_cast<QWidget*>(widget)));
        if (auto* label = qobject_cast<const QLabel*>(object))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(object))
            return button->text();
        if (auto* group = qobject_cast<const QGroupBox*>(object))
            return group->title();
        break;
    case Entry::Hint:
        if (widget != nullptr)
            return common::hintOf(widget);
        break;
    case Entry::Text:
        if (auto* edit = qobject_cast<const QLineEdit*>(object))
            return edit->text();
        if (auto* combo = qobject_cast<const QComboBox*>(object))
            return combo->currentText();
        break;
    case Entry::Filter:
        if (item.dialog != nullptr)
            return item.dialog->Filter;
        break;
    case Entry::Item:
        if (auto* combo = qobject_cast<const QComboBox*>(object))
            return combo->itemText(index);
        if (auto* group = qobject_cast<const TRadioGroup*>(object))
            return index >= 0 && index < group->count() ? group->button(index)->text() : QString();
        break;
    case Entry::MemoLine:
        if (auto* memo = qobject_cast<const QPlainTextEdit*>(object))
            return index >= 0 && index < memo->document()->blockCount()
                       ? memo->document()->findBlockByNumber(index).text()
                       : QString();
        break;
    default:
        break;
    }
    // Any entry the component cannot give, including Message and the list and selection entries,
    // throws.
    fail(row, "Nothing to read");
}

} // namespace vistrel::console
