#include "platform/process_priority.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>

namespace vistrel::platform {

bool setProcessNice(int nice) {
    // The calling thread first: when the system refuses the value, nothing
    // else is tried. Threads started from then on take the value from it.
    if (::setpriority(PRIO_PROCESS, 0, nice) != 0)
        return false;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return false;
    bool ok = true;
    while (const dirent* entry = ::readdir(tasks)) {
        char* end = nullptr;
        const long tid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || tid <= 0)
            continue; // "." and ".."
        // A thread that ended meanwhile needs nothing.
        if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0 && errno != ESRCH)
            ok = false;
    }
    ::closedir(tasks);
    return ok;
}

} // namespace vistrel::platform
