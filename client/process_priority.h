#pragma once

namespace vistrel::client {

// Raises the priority of this process, all of its threads (nice -10, the
// high priority of a display program). False when the system refuses (no
// privilege).
bool raiseProcessPriority();

} // namespace vistrel::client
