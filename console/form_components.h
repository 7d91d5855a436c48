#pragma once
// The components of one console form by name, as the class library's forms
// own them: the form finds its components by name here and never in other
// windows (several forms use the same names). Built from the form's
// language rows: each name a row mentions is created once, as the Qt class
// that stands in for the row's class, and the row's built-in text is applied.

#include "common/language_loader.h"
#include "common/widget_targets.h"
#include "console/language_table.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

namespace vistrel::common {
class TFileDialog;
}

namespace vistrel::console {

class FormComponents : public common::LanguageTargets {
public:
    // The form registers itself under formName.
    FormComponents(QWidget* form, const QString& formName);
    ~FormComponents() override;
    FormComponents(const FormComponents&) = delete;
    FormComponents& operator=(const FormComponents&) = delete;

    QWidget* form() const { return m_form; }

    // Creates every component the rows name and applies each row with its
    // built-in text. New widgets are children of the form until a layout
    // places them; tab sheets go onto the last page control created. Message
    // rows are the main form's table, not components: they are skipped.
    void build(std::span<const LanguageRow> rows);

    // Registers a component that no language row names (timers, the colour
    // dialog); nullptr for a file dialog held here.
    void add(const QString& name, QObject* object);

    bool contains(const QString& name) const { return m_items.contains(name); }
    QObject* object(const QString& name) const;
    common::TFileDialog* dialog(const QString& name) const;
    // The class a row gave the name (Form for components added otherwise).
    Vcl vclOf(const QString& name) const;
    // Names in the order they were created.
    const QStringList& names() const { return m_names; }

    // The component as T; a missing name or another class is a fault of the
    // form's code and throws.
    template <typename T> T* get(const QString& name) const {
        T* t = qobject_cast<T*>(object(name));
        if (t == nullptr)
            throw std::logic_error("No component " + name.toStdString() + " of the expected class");
        return t;
    }

    // Applies one row with text (the built-in text or a line of a language
    // file). The programs' change and click handlers do not run: a language
    // text is no operator's input.
    void apply(const LanguageRow& row, const QString& text) override;
    // What the row's target shows now (see common::LanguageTargets).
    QString read(const LanguageRow& row, int index) const override;

private:
    struct Item {
        QObject* object = nullptr;
        common::TFileDialog* dialog = nullptr;
        Vcl vcl = Vcl::Form;
    };
    void create(const QString& name, Vcl vcl);

    QWidget* m_form;
    QHash<QString, Item> m_items;
    QStringList m_names;
    std::vector<std::unique_ptr<common::TFileDialog>> m_dialogs;
    QObject* m_lastPageControl = nullptr;
};

using common::hintToolTip;

} // namespace vistrel::console
