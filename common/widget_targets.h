#pragma once
// Language targets of a form whose controls are plain Qt widgets made by
// hand: the form and its own widgets by object name (never a widget of
// another window: several forms use the same names). Captions of labels,
// buttons, check and radio buttons and group boxes, hints of any widget and
// texts of edits.

#include "common/language_loader.h"

#include <QHash>
#include <QPointer>

class QWidget;

namespace vistrel::common {

// Tooltip text for a hint: plain text, also when it looks like markup.
QString hintToolTip(const QString& hint);
// A widget's hint as it was set (setHint), else its tooltip.
QString hintOf(const QWidget* widget);
void setHint(QWidget* widget, const QString& hint);
// A form's caption as the language set it, without what the program adds to
// the window title (its version); the window title when none was set.
QString captionOf(const QWidget* form);
void setCaption(QWidget* form, const QString& caption);

class WidgetTargets : public LanguageTargets {
public:
    explicit WidgetTargets(QWidget* form);

    QWidget* widget(const QString& name) const;

    void apply(const LanguageRow& row, const QString& text) override;
    QString read(const LanguageRow& row, int index) const override;

private:
    QWidget* target(const LanguageRow& row) const;

    QWidget* m_form;
    QHash<QString, QPointer<QWidget>> m_widgets;
};

} // namespace vistrel::common
