#pragma once
// Where the editor's window stands. The stored Top, Left, Width and Height
// are the window's outer bounds, frame included, but the frame that a
// window manager puts around a window is known only once the window is on
// the screen: the window is placed as well as can be before, and exactly
// once its frame is known. While the window is maximised or minimised the
// bounds of the normal window are kept, and they are what is stored.

#include <QMargins>
#include <QRect>
#include <QStringList>
#include <optional>

namespace vistrel::designer {

// Neither maximised nor minimised nor full screen.
bool isNormalState(Qt::WindowStates state);

// The client rectangle of a window whose outer bounds, with this frame
// around the client, are outer (at least 1 x 1).
QRect clientRectFor(const QRect& outer, const QMargins& frame);

// True when the lines set the canvas's size: a "Client Width" or "Client
// Height" line with a size the canvas takes. Such a design is shown at its
// own size.
bool designSetsCanvasSize(const QStringList& lines);

class WindowPlacement {
public:
    // The outer bounds read from the store (the position already kept on
    // the desktop). widthStored, heightStored: the store held them; for one
    // it lacks, the window keeps that of clientSize, the client size it has
    // before it is placed.
    void start(const QRect& outer, bool widthStored, bool heightStored, const QSize& clientSize);
    bool widthStored() const { return m_widthStored; }
    bool heightStored() const { return m_heightStored; }
    // What the design named on the command line set: its canvas's size
    // ("Client Width", "Client Height"), the client area's position
    // ("Client X", "Client Y"). The placement keeps them.
    void keepDesignClient(std::optional<QSize> size, std::optional<QPoint> position);

    // The client rectangle that puts the window at the stored bounds with
    // this frame around it, or where and as large as the design set it.
    QRect placedClient(const QMargins& frame) const;

    // The outer bounds of the normal window: the stored ones until the
    // window, shown normal, reports its own.
    void followNormal(const QRect& outer) { m_normal = outer; }
    QRect normalBounds() const { return m_normal; }

    // The bounds to store for a window in this state with these outer
    // bounds: its own when it is normal, the normal window's otherwise.
    QRect boundsToStore(Qt::WindowStates state, const QRect& outer) const;

private:
    QRect m_stored;
    QRect m_normal;
    bool m_widthStored = true;
    bool m_heightStored = true;
    QSize m_clientSize;
    std::optional<QSize> m_designSize;
    std::optional<QPoint> m_designPosition;
};

} // namespace vistrel::designer
