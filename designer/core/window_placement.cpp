#include "designer/core/window_placement.h"

#include "display/command_words.h"
#include "display/form_placement.h"

#include <algorithm>

namespace vistrel::designer {

bool isNormalState(Qt::WindowStates state) {
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

QRect clientRectFor(const QRect& outer, const QMargins& frame) {
    const int width = std::max(1, outer.width() - frame.left() - frame.right());
    const int height = std::max(1, outer.height() - frame.top() - frame.bottom());
    return QRect(outer.left() + frame.left(), outer.top() + frame.top(), width, height);
}

bool designSetsCanvasSize(const QStringList& lines) {
    using display::commandWord;
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        if (commandWord(line, 1) != u"Client")
            return false;
        const QStringView property = commandWord(line, 2);
        return (property == u"Width" || property == u"Height") &&
               display::formExtent(display::integerValue(commandWord(line, 3)), 0).has_value();
    });
}

void WindowPlacement::start(const QRect& outer, bool widthStored, bool heightStored, const QSize& clientSize) {
    m_stored = outer;
    m_normal = outer;
    m_widthStored = widthStored;
    m_heightStored = heightStored;
    m_clientSize = clientSize;
    m_designSize.reset();
    m_designPosition.reset();
}

void WindowPlacement::keepDesignClient(std::optional<QSize> size, std::optional<QPoint> position) {
    m_designSize = size;
    m_designPosition = position;
}

QRect WindowPlacement::placedClient(const QMargins& frame) const {
    QRect client = clientRectFor(m_stored, frame);
    if (!m_widthStored)
        client.setWidth(m_clientSize.width());
    if (!m_heightStored)
        client.setHeight(m_clientSize.height());
    if (m_designSize)
        client.setSize(*m_designSize);
    if (m_designPosition)
        client.moveTopLeft(*m_designPosition);
    return client;
}

QRect WindowPlacement::boundsToStore(Qt::WindowStates state, const QRect& outer) const {
    return isNormalState(state) ? outer : m_normal;
}

} // namespace vistrel::designer
