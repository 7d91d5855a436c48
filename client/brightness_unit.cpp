/*
 * Darkens the display window with a child widget painted black at a chosen alpha, and keeps that
 * widget above its sibling widgets. The constructor sizes the overlay to the window and filters
 * events of the window and of each widget child. New children, polished children, z-order changes
 * and shows all lead to keepOnTop, which raises the overlay only when another child widget is
 * above it. SetBrightness turns a brightness into an alpha and updates visibility.
 */
#include "client/brightness_unit.h"

#include "client/brightness_rule.h"

#include <QChildEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace vistrel::client {

TBrightness::TBrightness(QWidget* displayWindow) : QWidget(displayWindow) {
    setObjectName(QStringLiteral("Brightness"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No cursor of its own: the display window's cursor shows through.
    setGeometry(displayWindow->rect());
    // Filtering the window catches children added later; filtering each child catches its own
    // raise or show.
    displayWindow->installEventFilter(this);
    for (QObject* child : displayWindow->children())
        watch(child);
}

void TBrightness::setAlphaBlendValue(int alpha) {
    // Out-of-range alphas are clamped; an unchanged alpha skips the repaint.
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    update();
}

void TBrightness::keepOnTop() {
    QWidget* parent = parentWidget();
    if (!parent || isHidden())
        return;
    const QObjectList& siblings = parent->children();
    // Already the last (topmost) child widget?
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if (*it == this)
            return;
        if ((*it)->isWidgetType() && !static_cast<QWidget*>(*it)->isWindow())
            break;
    }
    raise();
}

void TBrightness::watch(QObject* child) {
    if (child != this && child->isWidgetType())
        child->installEventFilter(this);
}

bool TBrightness::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(event)->child());
            keepOnTop();
            break;
        case QEvent::ChildPolished:
            keepOnTop();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show) {
        keepOnTop();
    }
    return QWidget::eventFilter(watched, event);
}

void TBrightness::paintEvent(QPaintEvent* event) {
    if (m_alpha == 0)
        return;
    QPainter p(this);
    p.fillRect(event->rect(), QColor(0, 0, 0, m_alpha));
}

int SetBrightness(TBrightness* overlay, int value) {
    const int alpha = brightnessAlpha(value);
    // Example: value 255 gives alpha 0, hidden; value 200 gives alpha 55, shown.
    overlay->setVisible(alpha != 0);
    overlay->setAlphaBlendValue(alpha);
    if (alpha != 0)
        overlay->keepOnTop();
    return overlay->AlphaBlendValue();
}

} // namespace vistrel::client
