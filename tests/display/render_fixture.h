#pragma once
// A display surface shown offscreen and helpers that look at its picture.

#include "display/display_surface.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace vistrel::display::test {

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = std::make_unique<TDisplaySurface>();
        surface->resize(200, 120);
        surface->setColor(0); // black
        surface->show();
        QApplication::processEvents();
    }
    void TearDown() override { surface.reset(); }

    QImage picture() const { return surface->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TDisplaySurface> surface;
};

inline QRgb px(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

// Pixels of exactly this colour inside r.
inline int countColor(const QImage& img, const QRect& r, QRgb color) {
    int n = 0;
    const QRect c = r & img.rect();
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            n += px(img, x, y) == (color | 0xFF000000u);
    return n;
}

// Pixels of any other colour than this one inside r.
inline int countOther(const QImage& img, const QRect& r, QRgb color) {
    const QRect c = r & img.rect();
    return c.width() * c.height() - countColor(img, c, color);
}

// Bounding rectangle of the pixels that differ from color.
inline QRect extentOfOther(const QImage& img, QRgb color) {
    QRect out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (px(img, x, y) != (color | 0xFF000000u))
                out |= QRect(x, y, 1, 1);
    return out;
}

constexpr QRgb Black = 0xFF000000u, White = 0xFFFFFFFFu, Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu;
// Colour numbers of the display language (red in the low byte).
constexpr qint32 NumRed = 0x0000FF, NumGreen = 0x00FF00, NumBlue = 0xFF0000, NumWhite = 0xFFFFFF, NumBlack = 0;

} // namespace vistrel::display::test
