#pragma once
// The console's sender aimed at a socket of its own on 127.0.0.1, which the
// benchmarks drain now and then outside the timing.
#include "console/core/display_command_sender.h"

#include <QUdpSocket>

namespace vistrel::bench {

struct LoopbackSender {
    LoopbackSender() {
        receiver.bind(QHostAddress::LocalHost, 0);
        sender.LocalIP = QStringLiteral("127.0.0.1");
        sender.destination = [] { return console::SendDestination{true, QString()}; };
        sender.open(receiver.localPort());
    }
    // Datagrams that arrived since the last call.
    int drain() {
        int n = 0;
        while (receiver.hasPendingDatagrams()) {
            receiver.readDatagram(nullptr, 0);
            ++n;
        }
        return n;
    }
    QUdpSocket receiver;
    console::LabelValueCache cache;
    console::DisplayCommandSender sender{cache};
};

} // namespace vistrel::bench
