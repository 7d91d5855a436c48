#pragma once
// The web browser control, made by the web engine module (a library of its
// own beside the program, loaded on first use).

class QWidget;

namespace vistrel::display {

// A new browser control on parent, hidden, whose pages never ask anything
// (script dialogs, file pickers, certificate questions); nullptr when the
// module cannot be loaded (the reason goes to the debug log). The control's
// "url" property navigates.
QWidget* createWebView(QWidget* parent);

} // namespace vistrel::display
