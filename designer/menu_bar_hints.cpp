/*
 * Installs a filter on the main menu bar that answers every tooltip request the bar receives. It
 * shows the hint property of the menu title under the cursor, styled by common::hintToolTip, and
 * keeps it only while the cursor stays inside that title's rectangle.
 */
#include "designer/menu_bar_hints.h"

#include "common/widget_targets.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenuBar>
#include <QToolTip>

namespace vistrel::designer {

namespace {

class MenuBarHints : public QObject {
public:
    explicit MenuBarHints(QMenuBar* bar) : QObject(bar), m_bar(bar) { bar->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_bar || event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* menu = m_bar->actionAt(help->pos());
        // With no action under the cursor, or one without a hint property, the hint is empty and
        // any tooltip already shown is hidden.
        const QString hint = menu ? menu->property(common::HintProperty).toString() : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), common::hintToolTip(hint), m_bar, m_bar->actionGeometry(menu));
        return true;
    }

private:
    QMenuBar* m_bar;
};

} // namespace

void showMenuBarHints(QMenuBar* bar) {
    new MenuBarHints(bar); // owned by the bar
}

} // namespace vistrel::designer
