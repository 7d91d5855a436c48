/*
 * Default ProjectHost boxes hand their text, caption and flags straight to the platform
 * message-box service and return its result.
 */
#include "console/core/project_host.h"

#include "platform/message_box.h"

namespace vistrel::console {

void ProjectHost::showMessage(const QString& text) {
    platform::showMessage(text);
}

int ProjectHost::showMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return platform::showMessageBox(text, caption, flags);
}

} // namespace vistrel::console
