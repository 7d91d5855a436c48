// End to end on loopback: a datagram sent to 127.0.0.1 until the label's new
// text is painted, and a burst of label datagrams at full speed.
#include "bench/support/latency.h"
#include "client/client_form.h"
#include "client/control_panel.h"
#include "client/udp_receiver.h"
#include "display/evaluation.h"
#include "platform/registry.h"

#include <QSlider>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QUdpSocket>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vistrel;

namespace {

// A port within the port edit's range that is free now.
int freeLowPort() {
    // Tries every seventh port from 20000 below 32000 and returns the first that binds
    // exclusively; the probe socket closes at the end of each loop pass, so the port is free again
    // but not reserved. If none binds, 24 is returned.
    for (int port = 20000; port < 32000; port += 7) {
        QUdpSocket probe;
        if (probe.bind(QHostAddress::AnyIPv4, quint16(port), QAbstractSocket::DontShareAddress))
            return port;
    }
    return 24;
}

std::unique_ptr<client::TControl1> makeClient() {
    using platform::Registry;
    using platform::RegistryRoot;
    const QString key = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
    // The client settings are written before the client is constructed, so the port found above is
    // in the store when TControl1 is created.
    Registry::writeInteger(RegistryRoot::CurrentUser, key, "UDP Port", freeLowPort());
    Registry::writeInteger(RegistryRoot::CurrentUser, key, "Client Window Width", 640);
    Registry::writeInteger(RegistryRoot::CurrentUser, key, "Client Window Height", 360);
    client::TControl1::Options options;
    // Stubs out the single-instance check and leaves the process priority unchanged.
    options.isOtherInstanceRunning = [] { return false; };
    options.raisePriority = false;
    auto control = std::make_unique<client::TControl1>(options);
    control->show();
    display::TEvaluation* model = control->Client->Evaluation;
    // Sets up ten labels with four commands each; the Y value is appended after arg fills %1, so
    // label 3 gets "Label 3 Y 102" (3 × 34).
    for (int n = 0; n < 10; ++n)
        for (const QString& line :
             {QStringLiteral("Label %1 FontSize 24"), QStringLiteral("Label %1 X 10"),
              QStringLiteral("Label %1 Y ") + QString::number(n * 34), QStringLiteral("Label %1 Visible 1")})
            model->EvaluateCommand(line.arg(n));
    // Lets the shown window and the queued label changes be handled before any timing starts.
    QCoreApplication::processEvents();
    return control;
}

void BM_DatagramToPaintedLabel(benchmark::State& state) {
    auto control = makeClient();
    // The argument (255 or 128) goes straight to the brightness slider, so each variant runs with
    // a different overlay state.
    control->BrightnessTB->setValue(static_cast<int>(state.range(0))); // 255: overlay hidden
    const quint16 port = control->boundPort();
    // Index 3 matches the "Label 3 Text" datagrams sent below.
    const display::TSLabel* label = control->Client->Evaluation->Labels[3];
    bench::PaintWatch watch(control->Client, label);
    QUdpSocket sender;
    bench::Latencies latencies;
    int n = 0;
    for (auto _ : state) {
        // Builds m:ss from the counter, e.g. n = 125 gives "2:05"; across 3000 iterations every
        // text differs from the one before, so each datagram forces a visible change.
        const QString text = QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
        ++n;
        // The expected text is set before sending, so a paint that arrives very quickly is still
        // seen.
        watch.expect(text);
        const QByteArray datagram = ("Label 3 Text " + text).toUtf8();
        QElapsedTimer clock;
        clock.start();
        sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
        // If waitForPaint returns false, the function returns at once and latencies.report is
        // never reached.
        if (!bench::waitForPaint(state, clock, [&] { return watch.painted(); }))
            return;
        latencies.add(state, clock);
    }
    latencies.report(state);
}
BENCHMARK(BM_DatagramToPaintedLabel)
    ->Arg(255)
    ->Arg(128)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// A separate sender thread sends count label datagrams as fast as it can
// (10 labels, each value once); the GUI thread receives meanwhile.
void BM_BurstOfLabelDatagrams(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto control = makeClient();
    const quint16 port = control->boundPort();
    int received = 0;
    // Keeps the client's own handler and wraps it to count calls and time them; handlerNs
    // accumulates over all iterations, while received is reset in each one.
    const auto handler = control->UDPServer->onDatagram;
    qint64 handlerNs = 0;
    control->UDPServer->onDatagram = [&](const QByteArray& d) {
        ++received;
        QElapsedTimer t;
        t.start();
        handler(d);
        handlerNs += t.nsecsElapsed();
    };
    display::TEvaluation* model = control->Client->Evaluation;
    int lost = 0;
    qint64 handled = 0;
    for (auto _ : state) {
        received = 0;
        std::atomic<bool> done{false};
        QElapsedTimer clock;
        clock.start();
        // The sender uses plain POSIX sockets on its own thread, so the GUI thread's event loop is
        // free to receive while datagrams are written.
        std::thread sender([&] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            for (int i = 0; i < count; ++i) {
                // Cycles through labels 0–9, so label n finally shows count − 10 + n; with count
                // 10000, label 4 ends at 9994.
                const QByteArray d = "Label " + QByteArray::number(i % 10) + " Text " + QByteArray::number(i);
                ::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            }
            ::close(fd);
            done = true;
        });
        // Pumps events until every datagram has been handled, or for at most 10 s.
        while (received < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        sender.join();
        // Whatever is left in the socket.
        QElapsedTimer settle;
        settle.start();
        // Gives datagrams still queued in the socket up to 500 ms more; this time is included in
        // the iteration time.
        while (received < count && settle.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        lost += count - received;
        handled += received;
        for (int n = 0; n < 10; ++n) {
            const int last = count - 10 + n;
            // Any label that does not show its last value marks the run as an error, and the
            // message includes how many datagrams were received.
            if (model->Labels[n]->caption() != QString::number(last)) {
                const std::string why = "label " + std::to_string(n) + " shows " +
                                        model->Labels[n]->caption().toStdString() + "; received " +
                                        std::to_string(received);
                state.SkipWithError(why.c_str());
            }
        }
    }
    state.counters["lost"] = lost;
    // Average handler time in µs per handled datagram; the max with 1 prevents a division by zero
    // when nothing was received.
    state.counters["handler_us"] = handlerNs / 1000.0 / std::max<qint64>(1, handled);
    // kIsRate divides the total number of datagrams sent by the measured time, giving datagrams
    // per second.
    state.counters["datagrams_per_s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["rcvbuf_bytes"] = control->UDPServer->receiveBufferSize();
}
BENCHMARK(BM_BurstOfLabelDatagrams)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The GUI thread stalls for 3 s (a long paint, a modal box) while a burst of
// count "Label 1 Text N<i>" datagrams arrives; afterwards every datagram must
// run and the label must show the last value. The time is from the end of
// the stall until the label shows it.
void BM_BurstDuringStall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto control = makeClient();
    const quint16 port = control->boundPort();
    int received = 0;
    const auto handler = control->UDPServer->onDatagram;
    control->UDPServer->onDatagram = [&](const QByteArray& d) {
        ++received;
        handler(d);
    };
    const display::TSLabel* label = control->Client->Evaluation->Labels[1];
    // With count 5000, this is "N4999".
    const QString last = QStringLiteral("N%1").arg(count - 1);
    int lost = 0;
    int shown = 0;
    for (auto _ : state) {
        received = 0;
        // Resets the label so that only a fresh final datagram can satisfy the check below.
        control->Client->Evaluation->EvaluateCommand(QStringLiteral("Label 1 Text -"));
        std::atomic<bool> started{false};
        std::thread sender([&] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // Set after the socket exists but before sending starts; the main thread waits for
            // this flag and then sleeps without processing events, so every datagram queues up
            // unhandled.
            started = true;
            for (int i = 0; i < count; ++i) {
                const QByteArray d = "Label 1 Text N" + QByteArray::number(i);
                ::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            }
            ::close(fd);
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::seconds(3)); // the stall
        // The join comes before the clock starts, so the measured time covers only draining the
        // backlog after the stall.
        sender.join();
        QElapsedTimer clock;
        clock.start();
        // Keeps pumping until every datagram has run and the label shows the last value, with a 5
        // s cap.
        while ((received < count || label->caption() != last) && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        lost += count - received;
        // Counts the iterations that ended with the last value displayed; with two iterations the
        // result is 0 to 2.
        shown += label->caption() == last ? 1 : 0;
    }
    state.counters["lost"] = lost;
    state.counters["last_value_shown"] = shown;
}
BENCHMARK(BM_BurstDuringStall)->Arg(5000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
