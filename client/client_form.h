#pragma once
// TClient: the display window. Borderless and on top of other windows, it
// parents every display object of its display model and shows the
// brightness overlay above them. The pointer is hidden over it until the
// control panel's "Show mouse" box is checked.

#include "display/display_surface.h"

#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

class QCheckBox;
class QMenu;

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::client {

class TBrightness;

class TClient : public display::TDisplaySurface {
    Q_OBJECT
public:
    // controlForm: the form that "Application" commands show and hide.
    explicit TClient(QWidget* controlForm);
    ~TClient() override;

    // Runs at each show: creates the display model once, takes over the
    // control panel's "Always on top" box, shows the overlay, applies the
    // start geometry and keeps the window on the desktop.
    void FormShow();
    // Keeps the overlay the size of the window.
    void FormResize();
    // Keeps the overlay at the window's origin.
    void FormPaint();

    // The display model; created by the first show. It lives as long as the
    // window: freeing the window frees the objects it parents.
    display::TEvaluation* Evaluation = nullptr;
    // The overlay; created by the first show.
    QPointer<TBrightness> Brightness;

    // Given by the control panel before the window is first shown.
    QRect StartGeometry{0, 0, 20, 20}; // left, top, width, height
    QPointer<QCheckBox> AlwaysOnTopBox;
    QPointer<QMenu> PopupMenu;
    // The close handling the control panel installs; none: the window closes.
    std::function<void(QCloseEvent*)> OnClose;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* m_controlForm;
    std::unique_ptr<display::TEvaluation> m_evaluation;
};

} // namespace vistrel::client
