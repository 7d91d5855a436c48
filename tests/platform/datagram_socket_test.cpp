// Reading a bound datagram socket in batches: each datagram with its
// sender's address and port, in arrival order, and the system's drops.
#include "platform/datagram_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace vistrel::platform {
namespace {

// A UDP socket bound to 127.0.0.1 at a port the system chose.
struct LoopbackSocket {
    LoopbackSocket() {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~LoopbackSocket() {
        if (fd >= 0)
            ::close(fd);
    }
    bool sendTo(quint16 to, const std::string& payload) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(to);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
               ssize_t(payload.size());
    }
    int fd = -1;
    quint16 port = 0;
};

TEST(DropCountingReader, ReadsABatchWithEachSender) {
    LoopbackSocket receiver, a, b;
    ASSERT_NE(receiver.port, 0);
    DropCountingReader reader(receiver.fd);
    EXPECT_EQ(reader.readBatch(), 0);
    ASSERT_TRUE(a.sendTo(receiver.port, "one"));
    ASSERT_TRUE(b.sendTo(receiver.port, std::string(60000, 'b')));
    ASSERT_TRUE(a.sendTo(receiver.port, ""));
    ASSERT_EQ(reader.readBatch(), 3);
    const struct {
        std::string payload;
        quint16 port;
    } expected[] = {{"one", a.port}, {std::string(60000, 'b'), b.port}, {"", a.port}};
    for (int i = 0; i < 3; ++i) {
        const DropCountingReader::Received d = reader.received(i);
        EXPECT_EQ(std::string(d.data, size_t(d.size)), expected[i].payload) << i;
        EXPECT_EQ(d.address, quint32(INADDR_LOOPBACK)) << i;
        EXPECT_EQ(d.port, expected[i].port) << i;
    }
    EXPECT_EQ(reader.readBatch(), 0);
    EXPECT_EQ(reader.takeDrops(), 0u);

    // More than a batch: the rest comes with the next call.
    for (int i = 0; i < DropCountingReader::BatchSize + 5; ++i)
        ASSERT_TRUE(a.sendTo(receiver.port, std::to_string(i)));
    EXPECT_EQ(reader.readBatch(), DropCountingReader::BatchSize);
    ASSERT_EQ(reader.readBatch(), 5);
    const DropCountingReader::Received last = reader.received(4);
    EXPECT_EQ(std::string(last.data, size_t(last.size)), std::to_string(DropCountingReader::BatchSize + 4));
}

// What the system dropped while the receive buffer was full is counted with
// the next read.
TEST(DropCountingReader, CountsTheSystemsDropsInABatch) {
    LoopbackSocket receiver, sender;
    ASSERT_NE(receiver.port, 0);
    const int small = 4096;
    ::setsockopt(receiver.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    DropCountingReader reader(receiver.fd);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(sender.sendTo(receiver.port, std::string(1000, 'x')));
    int read = 0;
    for (int n; (n = reader.readBatch()) > 0 && read < 1000;)
        read += n;
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 200);
    // The system tells its count with the next datagram it keeps.
    ASSERT_TRUE(sender.sendTo(receiver.port, "next"));
    ASSERT_EQ(reader.readBatch(), 1);
    EXPECT_EQ(reader.takeDrops(), quint64(200 - read));
    EXPECT_EQ(reader.takeDrops(), 0u);
}

TEST(EnlargeReceiveBuffer, GrantsWhatTheSystemAllows) {
    LoopbackSocket socket;
    ASSERT_GE(socket.fd, 0);
    const int granted = enlargeReceiveBuffer(socket.fd, 1 << 20);
    int reported = 0;
    socklen_t len = sizeof reported;
    ASSERT_EQ(::getsockopt(socket.fd, SOL_SOCKET, SO_RCVBUF, &reported, &len), 0);
    EXPECT_EQ(granted, reported / 2);
    // As root the cap does not apply; otherwise at least the default stays.
    if (::geteuid() == 0)
        EXPECT_GE(granted, 1 << 20);
    else
        EXPECT_GT(granted, 0);
}

} // namespace
} // namespace vistrel::platform
