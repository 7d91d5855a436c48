#include "platform/process_priority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// What the child process reports as its exit code.
enum class NiceChildResult { Ok = 0, SetFailed = 1, CallerNotSet = 2, EarlierThreadNotSet = 3, LaterThreadNotSet = 4 };

pid_t niceTestThreadId() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

int threadNice(pid_t tid) {
    errno = 0;
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

// Runs in a child process, so the test program keeps its own priority: a
// thread started before the change and one started after it both get the
// new value, as the calling thread does.
NiceChildResult runNiceChild(int nice) {
    std::atomic<pid_t> earlier{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        earlier = niceTestThreadId();
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (int i = 0; i < 5000 && earlier == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    NiceChildResult result = NiceChildResult::Ok;
    if (!vistrel::platform::setProcessNice(nice))
        result = NiceChildResult::SetFailed;
    else if (threadNice(niceTestThreadId()) != nice)
        result = NiceChildResult::CallerNotSet;
    else if (earlier == 0 || threadNice(earlier) != nice)
        result = NiceChildResult::EarlierThreadNotSet;
    if (result == NiceChildResult::Ok) {
        int later = 0;
        std::thread([&] { later = threadNice(niceTestThreadId()); }).join();
        if (later != nice)
            result = NiceChildResult::LaterThreadNotSet;
    }
    stop = true;
    worker.join();
    return result;
}

TEST(ProcessNice, ReachesEveryThreadOfTheProcess) {
    // A higher nice value (lower priority) needs no privilege.
    const int nice = threadNice(niceTestThreadId()) + 3;
    if (nice > 19)
        GTEST_SKIP() << "the test program runs at the lowest priority already";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(static_cast<int>(runNiceChild(nice)));

    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 1000 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the child did not end within 10 s";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(NiceChildResult::Ok))
        << "1 set failed, 2 caller, 3 earlier thread, 4 later thread not set";
}

} // namespace
