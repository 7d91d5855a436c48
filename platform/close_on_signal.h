#pragma once
// SIGTERM and SIGINT close a window as its close box does: the window's
// close questions run (a service stopping the program, or a test, answers
// them), and a refused close keeps the program running.

class QWidget;

namespace vistrel::platform {

// Installs the handlers for the life of the program; the signals then close
// window in the GUI thread. Returns false when they cannot be installed.
bool closeOnTerminateSignals(QWidget* window);

} // namespace vistrel::platform
