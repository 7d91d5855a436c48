// The reading thread's queue: after a flood has been taken from it, the
// memory it held goes back to the system.
#include "client/datagram_reader.h"
#include "tests/support/sanitizer.h"
#include "tests/support/time_bounds.h"
#include "tests/support/udp_flood.h"

#include <QUdpSocket>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using vistrel::client::DatagramReader;

// The resident memory of this process in bytes.
qint64 residentBytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    // The second field of /proc/self/statm is the resident page count, so it is scaled by the page
    // size; a missing file or a short read gives -1.
    return got == 2 ? qint64(resident) * ::sysconf(_SC_PAGESIZE) : -1;
}

// Polls every 2 ms and returns false once more than ms milliseconds pass without done() holding.
template <typename F> bool waitUntil(F done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(DatagramReader, ADrainedQueueGivesItsMemoryBack) {
#ifdef VISTREL_ASAN
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory in its quarantine";
#endif
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = vistrel::test::loopbackAddress(0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The bind used port 0, so this reads back the port the kernel picked and the sends below go
    // to it.
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    DatagramReader reader(fd, DatagramReader::Limits{}, nullptr);

    // Some 48 MB of datagrams queued, sent in steps so that the reading
    // thread keeps up.
    constexpr int Count = 40000;
    const QByteArray payload(1200, 'x');
    const int out = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const qint64 before = residentBytes();
    for (int i = 0; i < Count; ++i) {
        ::sendto(out, payload.constData(), size_t(payload.size()), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Every 100 sends the loop waits up to 100 ms for 90% of them to be queued: after i = 99
        // it waits for 90, after i = 199 for 180.
        if (i % 100 == 99)
            waitUntil([&] { return reader.size() >= size_t(i + 1) * 9 / 10; }, 100);
    }
    ::close(out);
    // Datagrams the queue refused count as handled, so this waits for 36,000 of the 40,000 queued
    // or dropped.
    ASSERT_TRUE(waitUntil([&] { return reader.size() + reader.takeDrops().bufferFull >= size_t(Count) * 9 / 10; },
                          vistrel::test::HangMs));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const qint64 peak = residentBytes();
    // The queue must have grown by more than 30 MB, or the drop below would prove nothing.
    ASSERT_GT(peak - before, qint64(30) << 20) << "the queue did not grow";
    for (int n = 0; n < Count && reader.pop(); ++n) {
    }
    EXPECT_EQ(reader.size(), 0u);
    const qint64 after = residentBytes();
    // What stays resident after draining must be under a quarter of the growth at the peak.
    EXPECT_LT(after - before, (peak - before) / 4)
        << "before " << (before >> 20) << " MB, peak " << (peak >> 20) << " MB, after " << (after >> 20) << " MB";
}

} // namespace
