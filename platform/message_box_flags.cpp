/*
 * Turns the message-box flags into a layout. The buttons come from the low four bits and the icon
 * from the next four. The default button comes from bits 8 to 11, and the Esc button is chosen
 * from the buttons present.
 */
#include "platform/message_box_flags.h"

#include "platform/message_box.h"

#include <algorithm>

namespace vistrel::platform {

MessageBoxLayout messageBoxLayout(unsigned flags) {
    MessageBoxLayout layout;
    // Values 0 and 6 to 15 all fall to a single Ok button, so buttons is never empty and front()
    // below is always valid.
    switch (flags & 0xFu) {
    case MbOkCancel:
        layout.buttons = {IdOk, IdCancel};
        break;
    case MbAbortRetryIgnore:
        layout.buttons = {IdAbort, IdRetry, IdIgnore};
        break;
    case MbYesNoCancel:
        layout.buttons = {IdYes, IdNo, IdCancel};
        break;
    case MbYesNo:
        layout.buttons = {IdYes, IdNo};
        break;
    case MbRetryCancel:
        layout.buttons = {IdRetry, IdCancel};
        break;
    default:
        layout.buttons = {IdOk};
        break;
    }

    switch (flags & 0xF0u) {
    case MbIconError:
        layout.icon = MessageBoxIcon::Error;
        break;
    case MbIconQuestion:
        layout.icon = MessageBoxIcon::Question;
        break;
    case MbIconWarning:
        layout.icon = MessageBoxIcon::Warning;
        break;
    case MbIconInformation:
        layout.icon = MessageBoxIcon::Information;
        break;
    default:
        break;
    }

    // MbDefButton2 (0x100) gives index 1, which is No for MbYesNo. MbDefButton3 with MbYesNo gives
    // index 2, past the end, so Yes becomes the default.
    const std::size_t defaultIndex = (flags >> 8) & 0xFu;
    layout.defaultId = defaultIndex < layout.buttons.size() ? layout.buttons[defaultIndex] : layout.buttons.front();

    const auto has = [&](int id) {
        return std::find(layout.buttons.begin(), layout.buttons.end(), id) != layout.buttons.end();
    };
    // Cancel is chosen over No, and No over Abort, so MbYesNoCancel escapes to Cancel.
    if (has(IdCancel))
        layout.escapeId = IdCancel;
    else if (has(IdNo))
        layout.escapeId = IdNo;
    else if (has(IdAbort))
        layout.escapeId = IdAbort;
    else
        layout.escapeId = layout.buttons.front();
    return layout;
}

} // namespace vistrel::platform
