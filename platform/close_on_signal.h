#pragma once
// SIGTERM, SIGINT and SIGHUP (its terminal closed; not when the program was
// started with SIGHUP ignored, as nohup does) close a window as its close
// box does: the window's close questions run (a service stopping the
// program, or a test, answers them), and a refused close keeps the program
// running. While a modal box or dialog of the program is open the close
// waits until it is answered, as the close box of a window that such a box
// blocks does nothing.
//
// A program catches the signals from the first line of its main on
// (catchTerminateSignals): a signal that comes while it starts ends nothing
// then, it is kept, and once the main window exists and the start is done
// (closeOnTerminateSignals, then the event loop) it closes that window.

class QWidget;

namespace vistrel::platform {

// Installs the handlers for the life of the program; from now on the
// signals are kept until a window takes them. Call it first in main, before
// the application object and any start-up work. Returns false when they
// cannot be installed (the signals then end the program as before).
bool catchTerminateSignals();

// The signals, also those caught since catchTerminateSignals, close window
// in the GUI thread once the event loop runs (call it once the window is
// shown, so that a signal during the start closes it after the start); each
// later signal closes it again. Installs the handlers itself when that has
// not been done. Returns false when they cannot be installed.
bool closeOnTerminateSignals(QWidget* window);

} // namespace vistrel::platform
