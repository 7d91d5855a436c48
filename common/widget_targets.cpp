#include "common/widget_targets.h"

#include "common/file_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>
#include <optional>
#include <stdexcept>

namespace vistrel::common {

namespace {

const char* const kHint = HintProperty;
const char* const kCaption = "caption";

[[noreturn]] void badRow(const LanguageRow& row, const char* what) {
    throw std::logic_error(std::string(what) + ": line " + std::to_string(row.line) + " " + row.component + " " +
                           entryName(row.entry));
}

// The form's own widgets: a child window (a dialog owned by the form) and
// what it holds belong to that window.
void collect(QWidget* parent, QHash<QString, QPointer<QWidget>>& widgets) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow())
            continue;
        if (!w->objectName().isEmpty() && !widgets.contains(w->objectName()))
            widgets.insert(w->objectName(), w);
        collect(w, widgets);
    }
}

// A caption as a label without a buddy shows it: each "&" that marks a key
// dropped, "&&" shown as "&".
QString withoutAccessKeyMarks(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&x" shows x, "&&" an "&"; an "&" at the end shows nothing.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size())
                shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// The text a label shows for a caption: Qt takes the marks of a label with
// a buddy itself.
QString labelText(const QLabel* label, const QString& caption) {
    return label->buddy() ? caption : withoutAccessKeyMarks(caption);
}

// A label's caption takes "&" before its access key and "&&" for an "&"
// (see setLabelBuddy).
void setLabelCaption(QLabel* label, const QString& caption) {
    label->setProperty(kCaption, caption);
    label->setText(labelText(label, caption));
}

// The caption set last, while the label shows it; none when the label's
// text was set otherwise since.
std::optional<QString> shownCaption(const QLabel* label) {
    const QVariant caption = label->property(kCaption);
    if (caption.isValid() && label->text() == labelText(label, caption.toString()))
        return caption.toString();
    return std::nullopt;
}

// The caption as it was set, marks included; the label's text when its text
// was set otherwise since.
QString labelCaption(const QLabel* label) {
    return shownCaption(label).value_or(label->text());
}

} // namespace

QString hintToolTip(const QString& hint) {
    if (!Qt::mightBeRichText(hint))
        return hint;
    return QStringLiteral("<p style='white-space:pre'>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
}

QString hintOf(const QWidget* widget) {
    const QVariant hint = widget->property(kHint);
    return hint.isValid() ? hint.toString() : widget->toolTip();
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setProperty(kHint, hint);
    widget->setToolTip(hintToolTip(hint));
}

QString captionOf(const QWidget* form) {
    const QVariant caption = form->property(kCaption);
    return caption.isValid() ? caption.toString() : form->windowTitle();
}

void setCaption(QWidget* form, const QString& caption) {
    form->setProperty(kCaption, caption);
    form->setWindowTitle(caption);
}

void setLabelBuddy(QLabel* label, QWidget* buddy) {
    const std::optional<QString> caption = shownCaption(label);
    label->setBuddy(buddy);
    if (caption)
        setLabelCaption(label, *caption);
}

WidgetTargets::WidgetTargets(QWidget* form) : m_form(form) {
    collect(form, m_widgets);
}

QWidget* WidgetTargets::widget(const QString& name) const {
    if (name == m_form->objectName())
        return m_form;
    return m_widgets.value(name).data();
}

void WidgetTargets::addFileDialog(TFileDialog* dialog) {
    m_fileDialogs.insert(dialog->name(), dialog);
}

void WidgetTargets::addStandIn(const QString& name, QWidget* widget) {
    m_widgets.insert(name, widget);
}

TFileDialog* WidgetTargets::fileDialog(const LanguageRow& row) const {
    TFileDialog* dialog = m_fileDialogs.value(QString::fromLatin1(row.component));
    if (dialog == nullptr)
        badRow(row, "No file dialog");
    return dialog;
}

QWidget* WidgetTargets::target(const LanguageRow& row) const {
    QWidget* w = widget(QString::fromLatin1(row.component));
    if (w == nullptr)
        badRow(row, "No component");
    if ((row.vcl == Vcl::Form) != (w == m_form))
        badRow(row, "Form row for a component");
    return w;
}

void WidgetTargets::apply(const LanguageRow& row, const QString& text) {
    if (row.entry == Entry::Filter) {
        fileDialog(row)->Filter = text;
        return;
    }
    QWidget* w = target(row);
    const QSignalBlocker blocker(w);
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        switch (row.entry) {
        case Entry::ListClear:
            list->clear();
            return;
        case Entry::Item:
            list->addItem(text);
            return;
        case Entry::SelectionReset:
            list->setCurrentIndex(row.arg);
            return;
        case Entry::Text:
            // A drop-down list shows only its items: the text selects the
            // item of that text, or none.
            if (list->isEditable())
                list->setEditText(text);
            else
                list->setCurrentIndex(list->findText(text));
            return;
        default:
            break; // the hint as on any widget
        }
    }
    switch (row.entry) {
    case Entry::Caption:
        if (w == m_form)
            setCaption(w, text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            setLabelCaption(label, text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(text);
        else
            badRow(row, "No caption");
        return;
    case Entry::Hint:
        setHint(w, text);
        return;
    case Entry::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(text);
        else
            badRow(row, "No text");
        return;
    case Entry::FontCharset:
        return; // Qt text is Unicode: there is no character set to take over
    default:
        badRow(row, "Not a row for a plain widget");
    }
}

QString WidgetTargets::read(const LanguageRow& row, int index) const {
    if (row.entry == Entry::Filter)
        return fileDialog(row)->Filter;
    const QWidget* w = target(row);
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        if (row.entry == Entry::Item)
            return list->itemText(index);
        if (row.entry == Entry::Text)
            return list->currentText();
    }
    switch (row.entry) {
    case Entry::Caption:
        if (w == m_form)
            return captionOf(w);
        if (auto* label = qobject_cast<const QLabel*>(w))
            return labelCaption(label);
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        if (auto* group = qobject_cast<const QGroupBox*>(w))
            return group->title();
        break;
    case Entry::Hint:
        return hintOf(w);
    case Entry::Text:
        if (auto* edit = qobject_cast<const QLineEdit*>(w))
            return edit->text();
        break;
    default:
        break;
    }
    badRow(row, "Not a row for a plain widget");
}

} // namespace vistrel::common
