#pragma once
// Language targets of a form whose controls are plain Qt widgets made by
// hand: the form and its own widgets by object name (never a widget of
// another window: several forms use the same names). Captions of labels,
// buttons, check and radio buttons and group boxes, hints of any widget,
// texts of edits, the items, text and selection of combo boxes and the
// filters of the file dialogs the form registers.

#include "common/language_loader.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QWidget;

namespace vistrel::common {

class TFileDialog;

// The property that holds the hint of a widget or a menu item as it was set
// (the tooltip alone is made from it, or falls back to the caption).
inline constexpr const char* HintProperty = "hint";

// Tooltip text for a hint: plain text, also when it looks like markup.
QString hintToolTip(const QString& hint);
// A widget's hint as it was set (setHint), else its tooltip.
QString hintOf(const QWidget* widget);
void setHint(QWidget* widget, const QString& hint);
// A form's caption as the language set it, without what the program adds to
// the window title (its version); the window title when none was set.
QString captionOf(const QWidget* form);
void setCaption(QWidget* form, const QString& caption);
// The field a label names: its access key reaches it. Set before or after
// the label's caption (the language's Caption row). A label's caption takes
// "&" before its access key and "&&" for an "&", as buttons and menu items
// do. A label with a buddy underlines the key, and Alt with the key moves
// the focus to the buddy; a label without one shows the caption without
// the marks.
void setLabelBuddy(QLabel* label, QWidget* buddy);

class WidgetTargets : public LanguageTargets {
public:
    explicit WidgetTargets(QWidget* form);

    QWidget* widget(const QString& name) const;

    // A file dialog of the form (no widget until it runs): its Filter row.
    void addFileDialog(TFileDialog* dialog);
    // A component drawn on a widget rather than being one (a shape or label
    // of a display surface): its hint row reaches that widget.
    void addStandIn(const QString& name, QWidget* widget);

    void apply(const LanguageRow& row, const QString& text) override;
    QString read(const LanguageRow& row, int index) const override;

private:
    QWidget* target(const LanguageRow& row) const;

    TFileDialog* fileDialog(const LanguageRow& row) const;

    QWidget* m_form;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QHash<QString, TFileDialog*> m_fileDialogs;
};

} // namespace vistrel::common
