#pragma once
// TBrightness: the overlay that darkens the display window. It is a black
// child widget filling the display window, painted with alpha 255 minus the
// brightness, transparent for the mouse and kept above every other child
// (the video panel and the web page raise themselves when shown). A child
// blends within the window's own picture, so it darkens without a
// compositing window manager, which a translucent top-level window would
// need.

#include <QWidget>

namespace vistrel::client {

class TBrightness : public QWidget {
    Q_OBJECT
public:
    explicit TBrightness(QWidget* displayWindow);

    int AlphaBlendValue() const { return m_alpha; }
    void setAlphaBlendValue(int alpha);

    // Puts the overlay above the other children of the display window.
    void keepOnTop();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* child);

    int m_alpha = 0;
};

// Sets the overlay for a brightness 0 (black) .. 255 (full): hidden at 255,
// shown otherwise with alpha 255 - value. A value below 0 counts as 0.
// Returns the overlay's alpha value.
int SetBrightness(TBrightness* overlay, int value);

} // namespace vistrel::client
