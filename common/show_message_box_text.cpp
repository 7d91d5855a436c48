/*
 * Passes text, caption and flags unchanged to the platform message box and returns its result.
 */
#include "common/show_message_box_text.h"

#include "platform/message_box.h"

int ShowMessageBoxText(const QString& text, const QString& caption, int flags) {
    return vistrel::platform::showMessageBox(text, caption, static_cast<unsigned>(flags));
}
