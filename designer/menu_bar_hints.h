#pragma once
// The main menu bar's tooltips: over a menu's title the menu's own hint, over
// a title without a hint or the bar's empty part none. A tooltip request the
// bar does not answer would go on to the window behind it and show the
// canvas's hint, which tells how to use the mouse on the canvas.

class QMenuBar;

namespace vistrel::designer {

void showMenuBarHints(QMenuBar* bar);

} // namespace vistrel::designer
