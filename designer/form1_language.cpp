/*
 * Connects the main form to the shared language loader. A LanguageTargets subclass sends each row
 * of the form's block either to a main-menu action, found by its position, or to the common widget
 * targets, which also hold the form's five file dialogs. LoadLanguageForm1 runs the block against
 * a file and fills either the caller's message table or a local array that is dropped on return.
 * The other functions reuse the same targets for the built-in texts and hand out the built-in
 * message list.
 */
#include "designer/form1_language.h"

#include "common/language_loader.h"
#include "common/widget_targets.h"
#include "designer/form1.h"
#include "designer/language/form1_language_table.h"
#include "display/display_surface.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <array>
#include <stdexcept>

namespace vistrel::designer {

namespace {

using common::Entry;
using common::LanguageRow;
using common::Vcl;

[[noreturn]] void badRow(const LanguageRow& row, const char* what) {
    // The message joins the reason, the row's line number and its component, so a bad row in the
    // block can be found.
    throw std::logic_error(std::string(what) + ": line " + std::to_string(row.line) + " " + row.component);
}

// The main form's components as its block reaches them: the menu items by
// their position in the main menu, the file dialogs by name, the form and
// its widgets as on any form.
class Form1Targets : public common::LanguageTargets {
public:
    explicit Form1Targets(TForm1* form) : m_form(form), m_widgets(form) {
        for (common::TFileDialog* d : {&form->OpenVideoDlg, &form->OpenDesignDlg, &form->SaveDesignDlg,
                                       &form->OpenLanguageDlg, &form->OpenImageDlg})
            m_widgets.addFileDialog(d);
    }

    void apply(const LanguageRow& row, const QString& text) override {
        if (row.vcl == Vcl::MenuItem) {
            QAction* item = menuItem(row);
            // Blocking the action's signals keeps its change notifications from reaching any
            // handler while a text is replaced.
            const QSignalBlocker blocker(item);
            if (row.entry == Entry::Caption) {
                item->setText(text);
            } else {
                // The hint is kept in a property as well as in both tips, so that read() returns
                // exactly the text that was set.
                item->setProperty(common::HintProperty, text);
                item->setToolTip(text);
                item->setStatusTip(text);
            }
            return;
        }
        // Every row that is not a menu item goes to the common targets: the form itself, its
        // widgets and the registered file dialogs.
        m_widgets.apply(row, text);
        // The canvas fills the form's whole client area: the form's hint is
        // shown where the form itself would show it.
        if (row.vcl == Vcl::Form && row.entry == Entry::Hint)
            common::setHint(m_form->canvas(), text);
    }

    QString read(const LanguageRow& row, int index) const override {
        if (row.vcl == Vcl::MenuItem) {
            const QAction* item = menuItem(row);
            return row.entry == Entry::Caption ? item->text() : item->property(common::HintProperty).toString();
        }
        return m_widgets.read(row, index);
    }

private:
    QAction* menuItem(const LanguageRow& row) const {
        const QList<QAction*> menus = m_form->menuBar()->actions();
        // A negative item position means the row addresses the top-level menu entry itself, not
        // one of its items.
        const int i = menuOf(row.arg), j = menuItemOf(row.arg);
        if (i < 0 || i >= menus.size())
            badRow(row, "No menu at this position");
        if (j < 0)
            return menus[i];
        // A top-level entry without a submenu has no items, so any item position of zero or more
        // is reported as a bad row.
        const QList<QAction*> items = menus[i]->menu() ? menus[i]->menu()->actions() : QList<QAction*>();
        if (j >= items.size())
            badRow(row, "No menu item at this position");
        return items[j];
    }

    TForm1* m_form;
    common::WidgetTargets m_widgets;
};

} // namespace

int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName) {
    // The local array gives the loader MessageCount slots to fill even when the caller passes no
    // table.
    std::array<QString, MessageCount> unused;
    const std::span<QString> table =
        messages != nullptr ? std::span<QString>(messages, MessageCount) : std::span<QString>(unused);
    // With no form, the loader gets no targets, so the block can only reach the message table.
    if (form == nullptr)
        return common::loadLanguageBlock(form1LanguageBlock(), nullptr, table, fileName);
    Form1Targets targets(form);
    return common::loadLanguageBlock(form1LanguageBlock(), &targets, table, fileName);
}

std::unique_ptr<common::LanguageTargets> form1LanguageTargets(TForm1* form) {
    return std::make_unique<Form1Targets>(form);
}

void applyForm1BuiltInTexts(TForm1* form) {
    Form1Targets targets(form);
    common::applyBuiltInTexts(form1LanguageBlock(), targets);
}

QStringList form1BuiltInMessages() {
    return common::builtInMessageTexts(form1LanguageBlock());
}

} // namespace vistrel::designer
