#pragma once
// Selecting, moving and resizing one object on the editor's canvas with the
// mouse: the hover zones that choose the main window's cursor, the four
// corner marks of the selected object and the drag state armed by a press.
// Positions are in the object's own coordinates (origin at its top left).

#include <QPoint>
#include <QRect>
#include <Qt>

namespace vistrel::designer {

// The main window's cursor while the mouse is over the canvas.
enum class CanvasCursor { Default, HandPoint, SizeNWSE, SizeWE, SizeNS };

Qt::CursorShape cursorShape(CanvasCursor cursor);

// The cursor for a point over an object of the given size: the bottom-right
// corner zone, the right strip and the bottom strip (each a quarter of the
// size deep, measured from the far edge) resize; everything else moves. The
// left and top edges have no size zones.
CanvasCursor hoverZone(int width, int height, QPoint p);

// Top-left corners of the four 4 x 4 marks, each centred on a corner of the
// object's bounds.
struct MarkDots {
    static constexpr int Size = 4;
    QPoint upLeft, upRight, downLeft, downRight;
    bool operator==(const MarkDots&) const = default;
};
MarkDots markDots(const QRect& bounds);

// What a drag with the left button held does.
enum class DragMode { None, Move, SizeBoth, SizeWidth, SizeHeight };

class ObjectDrag {
public:
    CanvasCursor cursor() const { return m_cursor; }
    DragMode mode() const { return m_mode; }
    // Where the left press that armed the move lay inside the object.
    QPoint pressPoint() const { return m_press; }

    // The mouse over the bare canvas.
    CanvasCursor hoverCanvas();
    // A press on an object. Every press ends the drag armed before; a left
    // press then arms the one mode that the window's cursor shows.
    void press(Qt::MouseButton button, QPoint p);
    // An object selected by a command (add, paste, its dialog): nothing is
    // armed, so the next drag does only what its own press chooses.
    void selectByCommand() { m_mode = DragMode::None; }
    // A move over an object whose bounds are given: sets the cursor from
    // the zone under p and, while the left button is held, returns the
    // object's new bounds (the given ones when nothing is armed). A size
    // never drops below 1 pixel, so the object can always be grabbed again.
    QRect move(const QRect& bounds, QPoint p, Qt::MouseButtons held);
    // A release over an object; the left button ends the drag.
    void release(Qt::MouseButton button);

private:
    CanvasCursor m_cursor = CanvasCursor::Default;
    DragMode m_mode = DragMode::None;
    QPoint m_press;
};

} // namespace vistrel::designer
