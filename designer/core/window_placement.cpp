#include "designer/core/window_placement.h"

#include "display/command_words.h"
#include "display/form_placement.h"

#include <algorithm>

namespace vistrel::designer {

namespace {

// The outer bounds no larger than the work area; moved into it where they
// stand out of it when moveIn, or when they had to be cut.
QRect fitOuter(QRect outer, const QRect& workArea, bool moveIn) {
    if (workArea.isEmpty())
        return outer;
    if (outer.width() > workArea.width()) {
        outer.setWidth(workArea.width());
        moveIn = true;
    }
    if (outer.height() > workArea.height()) {
        outer.setHeight(workArea.height());
        moveIn = true;
    }
    if (!moveIn)
        return outer;
    outer.moveLeft(std::clamp(outer.left(), workArea.left(), workArea.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), workArea.top(), workArea.bottom() + 1 - outer.height()));
    return outer;
}

QSize grown(const QSize& client, const QMargins& frame) {
    return {client.width() + frame.left() + frame.right(), client.height() + frame.top() + frame.bottom()};
}

} // namespace

bool isNormalState(Qt::WindowStates state) {
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

int windowStateNumber(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

Qt::WindowStates windowStateFromNumber(int number) {
    switch (number) {
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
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

void WindowPlacement::start(const QRect& outer, bool widthStored, bool heightStored, const QSize& clientSize,
                            const QRect& workArea, Qt::WindowStates state) {
    m_stored = outer;
    m_workArea = workArea;
    m_normal = outer;
    m_widthStored = widthStored;
    m_heightStored = heightStored;
    m_clientSize = clientSize;
    m_designWidth.reset();
    m_designHeight.reset();
    m_designPosition.reset();
    m_settled = false;
    m_placed = false;
    m_placedClient = QRect();
    m_placedFrame = QMargins();
    m_clientBeforePlacement.reset();
    m_stateToStore = windowStateNumber(state);
    askState(state);
}

void WindowPlacement::keepDesignClient(std::optional<QSize> size, std::optional<QPoint> position) {
    if (size) {
        m_designWidth = size->width();
        m_designHeight = size->height();
    }
    if (position)
        m_designPosition = position;
}

void WindowPlacement::sizeNormalWindow(std::optional<int> clientWidth, std::optional<int> clientHeight) {
    if (m_placed) {
        // Placed again where the normal window stands, at the design's size
        // where it gives one and at the window's own elsewhere.
        m_stored = m_normal;
        m_widthStored = m_heightStored = true;
        m_designPosition.reset();
        m_placed = false;
        m_clientBeforePlacement.reset();
    }
    if (clientWidth)
        m_designWidth = clientWidth;
    if (clientHeight)
        m_designHeight = clientHeight;
}

void WindowPlacement::askState(Qt::WindowStates state) {
    m_askedState = windowStateNumber(state);
    m_askPending = true;
    m_askedBeforeShown = !m_shownOnce;
}

QRect WindowPlacement::placedClient(const QMargins& frame) const {
    QRect outer = m_stored;
    const QSize own = grown(m_clientSize, frame);
    if (!m_widthStored)
        outer.setWidth(own.width());
    if (!m_heightStored)
        outer.setHeight(own.height());
    if (m_designWidth)
        outer.setWidth(*m_designWidth + frame.left() + frame.right());
    if (m_designHeight)
        outer.setHeight(*m_designHeight + frame.top() + frame.bottom());
    if (m_designPosition)
        outer.moveTopLeft(*m_designPosition - QPoint(frame.left(), frame.top()));
    return clientRectFor(fitOuter(outer, m_workArea, keepsDesignSize()), frame);
}

QRect WindowPlacement::fittedClient(const QRect& client, const QMargins& frame) const {
    return clientRectFor(fitOuter(client.marginsAdded(frame), m_workArea, true), frame);
}

std::optional<QRect> WindowPlacement::follow(const WindowFacts& facts, const QRect& client) {
    if (!facts.shown)
        return std::nullopt;
    // The state the editor asked for before the window showed is the one
    // it shows with; one asked for later counts once the window manager
    // reports it. Any other is the operator's choice.
    const int state = windowStateNumber(facts.state);
    if (m_askPending && (m_askedBeforeShown || state == m_askedState))
        m_askPending = false;
    if (!m_askPending && state != m_askedState)
        m_askedState = m_stateToStore = state;
    m_shownOnce = true;
    if (!isNormalState(facts.state)) {
        // Where a maximised or minimised window stands is the window manager's.
        m_settled = true;
        return std::nullopt;
    }
    if (!facts.frame)
        return std::nullopt; // placed once the frame is known
    const QMargins frame = *facts.frame;
    m_settled = true;
    // A frame that changes while the window stands where it was placed was
    // one the window manager reported for the state before: the window is
    // placed again for the frame it has now.
    // Until the window manager carried out a placement, the client area
    // still stands where it stood before, or halfway: the normal bounds stay
    // the placed ones.
    if (m_placed && m_clientBeforePlacement) {
        if (placementUnderway(client))
            return std::nullopt;
        m_clientBeforePlacement.reset();
    }
    if (!m_placed || (frame != m_placedFrame && client == m_placedClient)) {
        m_placed = true;
        m_placedFrame = frame;
        m_placedClient = placedClient(frame);
        m_normal = m_placedClient.marginsAdded(frame);
        if (m_placedClient != client)
            m_clientBeforePlacement = client;
        return m_placedClient;
    }
    m_normal = client.marginsAdded(frame);
    return std::nullopt;
}

bool WindowPlacement::placementUnderway(const QRect& client) const {
    if (!m_clientBeforePlacement || client == m_placedClient)
        return false;
    const QRect& before = *m_clientBeforePlacement;
    return client == before || client == QRect(m_placedClient.topLeft(), before.size()) ||
           client == QRect(before.topLeft(), m_placedClient.size());
}

QRect WindowPlacement::boundsToStore(const WindowFacts& facts, const QRect& client) const {
    if (m_placed && facts.shown && facts.frame && isNormalState(facts.state) && !placementUnderway(client))
        return client.marginsAdded(*facts.frame);
    return m_normal;
}

} // namespace vistrel::designer
