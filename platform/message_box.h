#pragma once
// The one message-box service of the programs. It takes the Windows
// message-box flags and returns the Windows button ids, so the programs keep
// the values they were written with.

#include <QString>
#include <functional>

class QWidget;

namespace vistrel::platform {

// Button ids returned.
enum MessageBoxId { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

// Flags taken (the low bits select the buttons, the next the icon).
enum MessageBoxFlag : unsigned {
    MbOk = 0x0, MbOkCancel = 0x1, MbAbortRetryIgnore = 0x2, MbYesNoCancel = 0x3, MbYesNo = 0x4, MbRetryCancel = 0x5,
    MbIconError = 0x10, MbIconQuestion = 0x20, MbIconWarning = 0x30, MbIconInformation = 0x40,
    MbDefButton2 = 0x100, MbDefButton3 = 0x200,
};

// Answers a box instead of showing it: gets caption, text and flags, returns a button id.
using MessageBoxAnswerer = std::function<int(const QString& caption, const QString& text, unsigned flags)>;

// Shows a modal box (or answers it, see below) and returns the button id.
// When an answerer is installed it answers. Otherwise, when the environment
// variable VISTREL_MESSAGE_LOG names a file, caption and text are appended to
// it; when VISTREL_MESSAGE_ANSWER holds an id, that id is returned without
// showing the box.
//  - Log records are UTF-8, one line per box: caption, a tab, text, a line
//    feed; backslash, tab, CR and LF inside them are written \\, \t, \r, \n.
//  - The answer must be a plain integer 1..7; anything else is ignored and
//    the box is shown.
//  - An empty caption becomes the application name. Esc answers Cancel when
//    the box has it, else Ok, No or Abort (see message_box_flags.h).
int showMessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* parent = nullptr);

// Installs an answerer (an empty function removes it); returns the previous one.
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer);

// The class library's simple message dialog (ShowMessage): the text with an
// OK button and the application title as caption.
void showMessage(const QString& text);

} // namespace vistrel::platform
