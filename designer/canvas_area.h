#pragma once
// The main window's client area below the menu. It holds the canvas at its
// top left and sizes it as canvasSizeInArea() says: the canvas fills the
// area, a design larger than the window can be keeps its size. A canvas
// that a design sized alone (in a maximised window) keeps its size until
// the window has taken it.

#include <QWidget>
#include <functional>

namespace vistrel::display {
class TDisplaySurface;
}

namespace vistrel::designer {

class CanvasArea : public QWidget {
    Q_OBJECT
public:
    // Takes the canvas as its child.
    CanvasArea(display::TDisplaySurface* canvas, QWidget* parent);

    // Runs after every change of the canvas's size, whatever made it.
    std::function<void()> canvasResized;

    // On: the canvas keeps its size whatever the area's. Off: it fills the
    // area again (a canvas larger than the area keeps its size).
    void setCanvasKeepsItsSize(bool on);
    bool canvasKeepsItsSize() const { return m_canvasKeepsItsSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    display::TDisplaySurface* m_canvas;
    bool m_canvasKeepsItsSize = false;
};

} // namespace vistrel::designer
