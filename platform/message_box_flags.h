#pragma once
// How the Windows message-box flags map to buttons, icon, default button and
// the answer of Esc; kept apart from the dialog so it can be checked alone.

#include <vector>

namespace vistrel::platform {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxLayout {
    std::vector<int> buttons; // button ids in the order Windows shows them
    MessageBoxIcon icon = MessageBoxIcon::None;
    int defaultId = 0; // the button that Enter presses
    int escapeId = 0;  // the answer when the box is closed with Esc or its close button
};

// Buttons: 0 Ok, 1 Ok/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel; any other button code shows Ok alone.
// Icon: 0x10 error, 0x20 question, 0x30 warning, 0x40 information.
// Default: the first button; 0x100 the second, 0x200 the third when there is one.
// Esc: Cancel when the box has it; otherwise Ok for an Ok box, No for Yes/No,
// Abort for Abort/Retry/Ignore (the answers that go on with nothing).
MessageBoxLayout messageBoxLayout(unsigned flags);

} // namespace vistrel::platform
