#pragma once
// The canvas inside the editor's window. The canvas fills the window's
// client area below the menu, except where a design is larger than the
// window can be (the window is no larger than the desktop): there the
// canvas keeps the design's size, and the window shows its top left part.
// Only the part on the screen is painted and kept in memory.

#include <QSize>

namespace vistrel::designer {

// The canvas's size once its area changed from oldArea to newArea: in each
// direction a canvas larger than its area keeps its size, any other fills
// the area. An old area without size (the first layout) is filled.
QSize canvasSizeInArea(const QSize& canvas, const QSize& oldArea, const QSize& newArea);

} // namespace vistrel::designer
