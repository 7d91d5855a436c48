// The UDP receiver on its own: binding, order, empty and largest datagrams,
// a handler that stops the receiver.
#include "client/udp_receiver.h"
#include "client_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>

using vistrel::client::UdpReceiver;
using vistrel::test::waitFor;

namespace {
void sendTo(quint16 port, const QByteArray& d) {
    QUdpSocket s;
    ASSERT_EQ(s.writeDatagram(d, QHostAddress::LocalHost, port), d.size()) << s.errorString().toStdString();
}
} // namespace

TEST(UdpReceiver, DeliversEveryDatagramInOrder) {
    UdpReceiver receiver;
    std::vector<QByteArray> got;
    receiver.onDatagram = [&](const QByteArray& d) { got.push_back(d); };
    ASSERT_TRUE(receiver.bind(0));
    ASSERT_TRUE(receiver.isActive());
    EXPECT_GE(receiver.receiveBufferSize(), 2 * 208 * 1024); // at least rmem_max's default, doubled
    const QByteArray largest(65507, 'z');
    const std::vector<QByteArray> sent = {"one", QByteArray(), largest, "two"};
    for (const QByteArray& d : sent)
        sendTo(receiver.localPort(), d);
    ASSERT_TRUE(waitFor([&] { return got.size() == sent.size(); }));
    EXPECT_EQ(got, sent);
}

TEST(UdpReceiver, PortInUseFails) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    UdpReceiver receiver;
    EXPECT_FALSE(receiver.bind(holder.localPort()));
    EXPECT_FALSE(receiver.isActive());
    EXPECT_EQ(receiver.localPort(), 0);
    EXPECT_FALSE(receiver.errorString().isEmpty());
    EXPECT_TRUE(receiver.bind(0));
}

TEST(UdpReceiver, HandlerMayCloseOrRebind) {
    UdpReceiver receiver;
    int calls = 0;
    receiver.onDatagram = [&](const QByteArray&) {
        if (++calls == 1)
            receiver.close();
    };
    ASSERT_TRUE(receiver.bind(0));
    const quint16 port = receiver.localPort();
    for (int i = 0; i < 50; ++i)
        sendTo(port, "x");
    ASSERT_TRUE(waitFor([&] { return calls >= 1; }));
    QTest::qWait(100);
    EXPECT_EQ(calls, 1); // nothing after the close
    EXPECT_FALSE(receiver.isActive());

    calls = 0;
    receiver.onDatagram = [&](const QByteArray&) {
        ++calls;
        receiver.bind(0);
    };
    ASSERT_TRUE(receiver.bind(0));
    sendTo(receiver.localPort(), "y");
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    EXPECT_TRUE(receiver.isActive());
}

namespace {
// Blocks the calling (GUI) thread: nothing of the receiver runs meanwhile.
void stall(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

// Far more datagrams than the system's receive buffer holds arrive while the
// GUI thread is stalled: every one is handed over afterwards, in order.
TEST(UdpReceiver, NothingIsLostWhileTheGuiThreadStalls) {
    UdpReceiver receiver;
    std::vector<int> got;
    vistrel::client::DropCount dropped;
    receiver.onDatagram = [&](const QByteArray& d) { got.push_back(d.toInt()); };
    receiver.onDropped = [&](const vistrel::client::DropCount& d) {
        dropped.queueFull += d.queueFull;
        dropped.bufferFull += d.bufferFull;
    };
    ASSERT_TRUE(receiver.bind(0));
    // Some 15 MB of the system's buffer for small datagrams, sent in steps so
    // that the reading thread keeps up also on a busy machine.
    constexpr int Count = 20000;
    QUdpSocket s;
    for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(s.writeDatagram(QByteArray::number(i), QHostAddress::LocalHost, receiver.localPort()),
                  QByteArray::number(i).size());
        if (i % 500 == 499)
            stall(2);
    }
    stall(500);
    EXPECT_TRUE(got.empty()); // handed over in the GUI thread only
    EXPECT_TRUE(waitFor([&] { return got.size() + dropped.queueFull + dropped.bufferFull == size_t(Count); }));
    EXPECT_EQ(dropped.queueFull + dropped.bufferFull, 0u)
        << "queue full " << dropped.queueFull << ", buffer full " << dropped.bufferFull;
    ASSERT_EQ(got.size(), size_t(Count));
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(got[i], i);
    EXPECT_EQ(receiver.queued(), 0u);
}

// Even the queue has a bound (in datagrams and in bytes): what arrives
// beyond it is counted and reported once the GUI thread runs again; what was
// queued keeps its order.
TEST(UdpReceiver, DatagramsBeyondAFullQueueAreCounted) {
    struct Case {
        vistrel::client::DatagramReader::Limits limits;
        int sent;
        int payloadBytes;
        size_t kept;
    };
    for (const Case& c : {Case{{100, 1 << 20}, 1000, 0, 100}, Case{{1000, 200000}, 10, 60000, 3}}) {
        UdpReceiver receiver;
        receiver.setQueueLimits(c.limits);
        std::vector<int> got;
        quint64 queueFull = 0, bufferFull = 0;
        int reports = 0;
        receiver.onDatagram = [&](const QByteArray& d) { got.push_back(d.left(8).toInt()); };
        receiver.onDropped = [&](const vistrel::client::DropCount& drops) {
            ++reports;
            queueFull += drops.queueFull;
            bufferFull += drops.bufferFull;
        };
        ASSERT_TRUE(receiver.bind(0));
        QUdpSocket s;
        for (int i = 0; i < c.sent; ++i) {
            QByteArray d = QByteArray::number(i).leftJustified(8, ' ');
            d.append(QByteArray(c.payloadBytes, 'x'));
            s.writeDatagram(d, QHostAddress::LocalHost, receiver.localPort());
        }
        stall(300);
        ASSERT_TRUE(waitFor([&] { return got.size() + queueFull + bufferFull == size_t(c.sent); }));
        std::vector<int> expected(c.kept);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(queueFull, c.sent - c.kept);
        EXPECT_EQ(bufferFull, 0u);
        EXPECT_GE(reports, 1);
    }
    EXPECT_EQ(vistrel::client::dropMessage({900, 0}), "900 received UDP datagrams dropped: the command queue is full");
    EXPECT_EQ(vistrel::client::dropMessage({0, 12}),
              "12 UDP datagrams dropped by the system: the receive buffer is full");
}

// Closing and rebinding while the reading thread is busy with a stream of
// datagrams: the thread ends at once each time, nothing is handed over from
// a closed receiver.
TEST(UdpReceiver, CloseEndsTheReadingThreadUnderLoad) {
    UdpReceiver receiver;
    int calls = 0;
    receiver.onDatagram = [&](const QByteArray&) { ++calls; };
    std::atomic<bool> stop{false};
    std::atomic<quint16> target{0};
    std::thread sender([&] {
        QUdpSocket s;
        while (!stop)
            if (const quint16 p = target)
                s.writeDatagram("x", QHostAddress::LocalHost, p);
    });
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(receiver.bind(0));
        target = receiver.localPort();
        QTest::qWait(10);
        receiver.close();
        EXPECT_FALSE(receiver.isActive());
        EXPECT_EQ(receiver.queued(), 0u);
    }
    const int afterClose = calls;
    QTest::qWait(50);
    EXPECT_EQ(calls, afterClose);
    stop = true;
    sender.join();
    EXPECT_LT(clock.elapsed(), 5000);
}
