/*
 * Sets the process's nice value to -10 through the platform layer and reports whether that worked.
 */
#include "client/process_priority.h"

#include "platform/process_priority.h"

namespace vistrel::client {

namespace {
constexpr int HighPriorityNice = -10;
}

bool raiseProcessPriority() {
    return platform::setProcessNice(HighPriorityNice);
}

} // namespace vistrel::client
