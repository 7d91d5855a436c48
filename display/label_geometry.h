#pragma once
// Where a label goes when it is placed, resized or given a new text, so that
// the edge or centre named by its alignment stays put.

#include "display/vcl_types.h"

#include <QtGlobal>

namespace vistrel::display {

// The anchor "X" names, bounded so that the left edge of a label of any
// width stays within the positions the display objects accept: the anchor
// read is the anchor written back, also far outside the display.
qint64 clampLabelAnchor(qint64 x);
// "Label n X x": left aligned left = x, centred x - width / 2, right aligned x - width.
qint64 labelLeftForX(qint64 x, int width, TAlignment alignment);

// "Label n Width w": the new left edge. While automatic size is off a centred
// label keeps its centre (left + old width / 2) and a right-aligned label its
// right edge.
qint64 labelLeftForWidth(int left, int oldWidth, int newWidth, TAlignment alignment, bool autoSize);

// "Label n Text" and "Label n Stretch": a centred label whose automatic size
// changes its width keeps its centre (left + old width / 2).
qint64 labelLeftForText(int oldLeft, int oldWidth, int newWidth);

} // namespace vistrel::display
