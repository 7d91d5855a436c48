/*
 * Sets and clears a top-level window's X shape through Qt's own XCB connection, and reports
 * whether a compositing manager or the shape extension is there. setWindowShapeRect converts a
 * one-bit image to the server's bitmap layout and uploads it to a depth-1 pixmap in strips. It
 * then unions the set bits into the bounding shape and subtracts the inverted bits, so only that
 * rectangle changes. Without XCB in Qt, every window counts as composed and shapes are never set.
 */
#include "platform/window_shape.h"
#include "platform/x11_display.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/shape.h>
#include <xcb/xcb.h>
#endif

namespace vistrel::platform {

#if QT_CONFIG(xcb)

namespace {

// A compositing manager counts as running when the selection _NET_WM_CM_S<screen> has an owner; a
// failed atom or owner request counts as not running.
bool askCompositor(xcb_connection_t* c) {
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber());
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return running;
}

xcb_window_t nativeWindow(QWidget* window) {
    return window ? xcb_window_t(window->internalWinId()) : XCB_NONE;
}

// The bits of shown as the server's bitmap format wants them: bit order,
// byte order within a scanline unit and scanline padding.
QByteArray serverBitmap(const xcb_setup_t* setup, const QImage& shown, int* stride) {
    // Format_MonoLSB puts the leftmost pixel in a byte's lowest bit and Format_Mono in its
    // highest, matching the server's bit order.
    const bool lsbBits = setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
    const QImage bits = shown.convertToFormat(lsbBits ? QImage::Format_MonoLSB : QImage::Format_Mono);
    const int pad = std::max<int>(setup->bitmap_format_scanline_pad, 8);
    const int unitBytes = std::max<int>(setup->bitmap_format_scanline_unit, 8) / 8;
    *stride = (bits.width() + pad - 1) / pad * (pad / 8);
    const int rowBytes = (bits.width() + 7) / 8;
    QByteArray out(qsizetype(*stride) * bits.height(), '\0');
    // Bytes of a unit stand in the server's byte order; the bit order says
    // which end of the unit holds the leftmost pixel.
    const bool swapBytes = unitBytes > 1 && (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != lsbBits;
    for (int y = 0; y < bits.height(); ++y) {
        char* row = out.data() + qsizetype(y) * *stride;
        std::copy_n(reinterpret_cast<const char*>(bits.constScanLine(y)), rowBytes, row);
        // Units of 2 or 4 bytes, pad bytes included, are reversed in place; with 8-bit units
        // nothing is swapped.
        if (swapBytes)
            for (int u = 0; u + unitBytes <= *stride; u += unitBytes)
                std::reverse(row + u, row + u + unitBytes);
    }
    return out;
}

} // namespace

bool compositorRunning() {
    xcb_connection_t* c = x11Connection();
    // Without an X connection the window system is taken to compose every window.
    if (!c)
        return true;
    // The statics share one cached answer between calls, refreshed at most once a second.
    static QElapsedTimer lastAsked;
    static bool running = false;
    if (!lastAsked.isValid() || lastAsked.elapsed() >= 1000) {
        running = askCompositor(c);
        lastAsked.start();
    }
    return running;
}

bool windowShapeSupported() {
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    return shape && shape->present;
}

void setWindowShapeRect(QWidget* window, QPoint origin, const QImage& shown) {
    const xcb_window_t win = nativeWindow(window);
    if (win == XCB_NONE || shown.isNull() || !windowShapeSupported())
        return;
    xcb_connection_t* c = x11Connection();
    const int width = shown.width(), height = shown.height();
    int stride = 0;
    const QByteArray bitmap = serverBitmap(xcb_get_setup(c), shown, &stride);

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The pixmap matches the image's size and holds the mask; the fresh GC has default values, so
    // put_image copies bits unchanged.
    xcb_create_pixmap(c, 1, pixmap, win, uint16_t(width), uint16_t(height));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // In strips that fit one request.
    const qsizetype maxBytes = qsizetype(xcb_get_maximum_request_length(c)) * 4 - 64;
    const int rowsPerRequest = int(std::max<qsizetype>(1, maxBytes / std::max(stride, 1)));
    for (int y = 0; y < height; y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, height - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_XY_PIXMAP, pixmap, gc, uint16_t(width), uint16_t(rows), 0, int16_t(y), 0, 1,
                      uint32_t(stride * rows),
                      reinterpret_cast<const uint8_t*>(bitmap.constData()) + qsizetype(y) * stride);
    }
    // First add what is shown, then take away what is not: a pixel shown
    // before and after is never hidden in between.
    const auto x = int16_t(origin.x()), y = int16_t(origin.y());
    xcb_shape_mask(c, XCB_SHAPE_SO_UNION, XCB_SHAPE_SK_BOUNDING, win, x, y, pixmap);
    const uint32_t invert = XCB_GX_INVERT;
    // With GX_INVERT, filling the whole rectangle flips every bit, turning the shown mask into the
    // hidden one for the subtract.
    xcb_change_gc(c, gc, XCB_GC_FUNCTION, &invert);
    const xcb_rectangle_t all{0, 0, uint16_t(width), uint16_t(height)};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    xcb_shape_mask(c, XCB_SHAPE_SO_SUBTRACT, XCB_SHAPE_SK_BOUNDING, win, x, y, pixmap);
    // The shape already holds the mask, so the pixmap can go; flushing sends the requests now, as
    // no reply is awaited.
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    xcb_flush(c);
}

void clearWindowShape(QWidget* window) {
    const xcb_window_t win = nativeWindow(window);
    if (win == XCB_NONE || !windowShapeSupported())
        return;
    xcb_connection_t* c = x11Connection();
    // SET with no pixmap removes the bounding shape.
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, win, 0, 0, XCB_PIXMAP_NONE);
    xcb_flush(c);
}

#else // no X11 in this Qt

bool compositorRunning() {
    return true;
}

bool windowShapeSupported() {
    return false;
}

void setWindowShapeRect(QWidget*, QPoint, const QImage&) {}

void clearWindowShape(QWidget*) {}

#endif

} // namespace vistrel::platform
