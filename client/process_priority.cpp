#include "client/process_priority.h"

#include <sys/resource.h>

namespace vistrel::client {

namespace {
constexpr int HighPriorityNice = -10;
}

bool raiseProcessPriority() {
    return ::setpriority(PRIO_PROCESS, 0, HighPriorityNice) == 0;
}

} // namespace vistrel::client
