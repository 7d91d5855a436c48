#pragma once
// Where the editor's window stands. The stored Top, Left, Width and Height
// are the window's outer bounds, frame included, and the frame is what the
// window manager says of it: the window is placed once the window manager
// has said it for the normal window (a maximised or minimised window stands
// where the window manager puts it, and is placed when it first shows
// normal), and placed again when the window manager says another frame
// while the window still stands where it was placed, or when it shows
// normal after a design was opened into it maximised. While the window is
// maximised or minimised the bounds of the normal window are kept, and they
// are what is stored. The outer window fits the screen's work area.

#include <QMargins>
#include <QRect>
#include <QStringList>
#include <optional>

namespace vistrel::designer {

// Neither maximised nor minimised nor full screen.
bool isNormalState(Qt::WindowStates state);

// Window state as the settings store keeps it: 0 normal, 1 minimised, 2 maximised.
int windowStateNumber(Qt::WindowStates state);
Qt::WindowStates windowStateFromNumber(int number);

// The client rectangle of a window whose outer bounds, with this frame
// around the client, are outer (at least 1 x 1).
QRect clientRectFor(const QRect& outer, const QMargins& frame);

// True when the lines set the canvas's size: a "Client Width" or "Client
// Height" line with a size the canvas takes. Such a design is shown at its
// own size.
bool designSetsCanvasSize(const QStringList& lines);

// What the window manager says of the window at one moment.
struct WindowFacts {
    // The window is on the screen.
    bool shown = false;
    // The state the window manager gives it.
    Qt::WindowStates state = Qt::WindowNoState;
    // The frame around the client area; none until the window manager said it.
    std::optional<QMargins> frame;
};

class WindowPlacement {
public:
    // The outer bounds read from the store (the position already kept on
    // the desktop) and the stored state. widthStored, heightStored: the
    // store held them; for one it lacks, the window keeps that of
    // clientSize, the client size it has before it is placed. workArea: the
    // part of the screen windows may take (without panels).
    void start(const QRect& outer, bool widthStored, bool heightStored, const QSize& clientSize,
               const QRect& workArea, Qt::WindowStates state);
    bool widthStored() const { return m_widthStored; }
    bool heightStored() const { return m_heightStored; }
    // What a design set of the normal window before it was placed: the
    // client area's size ("Client Width", "Client Height" sized the window)
    // and its position ("Client X", "Client Y"). The placement keeps them;
    // what is not given stays as it was.
    void keepDesignClient(std::optional<QSize> size, std::optional<QPoint> position);
    // A design opened while the window is maximised gives the normal window
    // this client width and height (each where the design gives it): the
    // window, also one placed before, is placed at that size where the
    // normal window stands, once it shows normal.
    void sizeNormalWindow(std::optional<int> clientWidth, std::optional<int> clientHeight);
    bool keepsDesignSize() const { return m_designWidth || m_designHeight; }

    // The client rectangle that puts the window at the stored bounds with
    // this frame around it, or where and as large as the design set it.
    // The outer window is no larger than the work area; one whose size is
    // not the stored one (the design's, or cut to the work area) is moved
    // into the work area where it would stand out of it.
    QRect placedClient(const QMargins& frame) const;
    // The client rectangle of a window whose client area is client, its
    // outer window made to fit the work area as placedClient does.
    QRect fittedClient(const QRect& client, const QMargins& frame) const;

    // The window manager says this of the window, whose client area stands
    // at client: where the client area goes now, or nothing (it stays).
    std::optional<QRect> follow(const WindowFacts& facts, const QRect& client);
    // The window was on the screen with its frame known or in a state the
    // window manager chose: its size is no longer the one it had before.
    bool settled() const { return m_settled; }
    // The window was placed at the stored bounds.
    bool placed() const { return m_placed; }
    // The outer bounds of the normal window: the stored ones until the
    // window, placed and shown normal, has its own.
    QRect normalBounds() const { return m_normal; }
    // The bounds to store now: the normal window's outer bounds as the
    // window manager has them while it is normal, the kept ones otherwise.
    QRect boundsToStore(const WindowFacts& facts, const QRect& client) const;

    // The state the editor asks for itself (at start, for a design shown at
    // its own size): not the operator's choice. Asked before the window
    // first shows, it is the state the window shows with: what the window
    // manager reports from then on is the operator's. Asked later, what the
    // window manager reports until it reports this state is still the state
    // before.
    void askState(Qt::WindowStates state);
    // The state to store: the stored one, until the window manager reports
    // another state than the one the editor asked for (the operator's).
    int stateToStore() const { return m_stateToStore; }

private:
    // The window manager has not carried out the last placement yet: the
    // client area stands where it stood before, or halfway, at the place of
    // the one and with the size of the other (a window manager moves the
    // frame and resizes the client area one after the other).
    bool placementUnderway(const QRect& client) const;

    QRect m_stored;
    QRect m_workArea;
    QRect m_normal;
    bool m_widthStored = true;
    bool m_heightStored = true;
    QSize m_clientSize;
    std::optional<int> m_designWidth;
    std::optional<int> m_designHeight;
    std::optional<QPoint> m_designPosition;
    bool m_settled = false;
    bool m_placed = false;
    // The client rectangle and the frame of the last placement, and where
    // the client area stood before it while the window manager has not
    // carried it out yet.
    QRect m_placedClient;
    QMargins m_placedFrame;
    std::optional<QRect> m_clientBeforePlacement;
    int m_askedState = 0;
    bool m_askPending = false;
    bool m_askedBeforeShown = false;
    bool m_shownOnce = false;
    int m_stateToStore = 0;
};

} // namespace vistrel::designer
