// The UDP receiver on its own: binding, order, empty and largest datagrams,
// a handler that stops the receiver.
#include "client/udp_receiver.h"
#include "client_fixture.h"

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
