#pragma once
// The main window's client area below the menu. It holds the canvas at its
// top left and sizes it as canvasSizeInArea() says: the canvas fills the
// area, a design larger than the window can be keeps its size.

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    display::TDisplaySurface* m_canvas;
};

} // namespace vistrel::designer
