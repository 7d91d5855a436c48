/*
 * Sizes the canvas in each direction by one rule whenever the area around it changes.
 */
#include "designer/core/canvas_extent.h"

namespace vistrel::designer {

QSize canvasSizeInArea(const QSize& canvas, const QSize& oldArea, const QSize& newArea) {
    const auto extent = [](int canvasExtent, int oldExtent, int newExtent) {
        // Canvas 3000 in old area 1200 stays 3000; an invalid old size (-1) fills.
        return oldExtent >= 0 && canvasExtent > oldExtent ? canvasExtent : newExtent;
    };
    return {extent(canvas.width(), oldArea.width(), newArea.width()),
            extent(canvas.height(), oldArea.height(), newArea.height())};
}

} // namespace vistrel::designer
