#pragma once
// A UDP socket on 127.0.0.1 at a free port that records what arrives, and a
// sender whose destination is that socket.

#include "console/core/display_command_sender.h"
#include "qstring_print.h"
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QUdpSocket>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace vistrel::test {

// Runs the event loop until done() or the time is up.
template <typename F> bool waitFor(F done, int ms = HangMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(1);
    }
    return true;
}

class DatagramRecorder {
public:
    DatagramRecorder() {
        EXPECT_TRUE(m_socket.bind(QHostAddress::LocalHost, 0)) << m_socket.errorString().toStdString();
    }
    quint16 port() const { return m_socket.localPort(); }

    // Everything that arrived so far, oldest first.
    QList<QByteArray> received() {
        // One read per datagram, into a buffer of the largest UDP payload,
        // until the socket has none left: asking first whether one is
        // pending and how large it is costs two more system calls each.
        for (;;) {
            const qint64 size = m_socket.readDatagram(m_buffer.data(), m_buffer.size());
            if (size < 0)
                break;
            m_got.append(m_buffer.left(size));
        }
        return m_got;
    }
    QStringList texts() {
        QStringList out;
        for (const QByteArray& d : received())
            out << QString::fromUtf8(d);
        return out;
    }
    void clear() {
        received();
        m_got.clear();
    }

private:
    QUdpSocket m_socket;
    QList<QByteArray> m_got;
    QByteArray m_buffer = QByteArray(65536, '\0');
};

// A sender for the recorder: local host only, 127.0.0.1, the recorder's port.
struct LoopbackSender {
    console::LabelValueCache cache;
    console::DisplayCommandSender sender{cache};
    DatagramRecorder recorder;

    explicit LoopbackSender(console::SenderLog* log = nullptr) : sender(cache, log) {
        sender.LocalIP = QStringLiteral("127.0.0.1");
        sender.destination = [] { return console::SendDestination{true, QString()}; };
        EXPECT_TRUE(sender.open(recorder.port()));
    }

    // What reached the recorder since the last call: a marker datagram is
    // sent last, so everything sent before it has arrived when it does.
    QStringList take() {
        static int serial = 0;
        const QString marker = QStringLiteral("Marker %1").arg(++serial);
        sender.SendDisplayCommand(marker);
        QStringList got;
        EXPECT_TRUE(waitFor([&] {
            got = recorder.texts();
            return !got.isEmpty() && got.last() == marker;
        })) << "marker never arrived";
        recorder.clear();
        if (!got.isEmpty() && got.last() == marker)
            got.removeLast();
        return got;
    }
};

} // namespace vistrel::test
