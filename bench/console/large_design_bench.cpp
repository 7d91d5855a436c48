// Design activation on the console's main form (offscreen) with designs up
// to the size limit of a design file. Arg 0, the design:
//  0: "x Visible", "Label 7 Visible 1" and "Client Clear" lines in turn,
//     16 MiB (some 380,000 clears);
//  1: a full design (150 labels, 100 shapes, 25 images, "Client Clear"
//     first) again and again, 16 MiB;
//  2: that full design once (some 40 KiB), for comparison.
// Each ends with a reaction-time label, which the activation hides: that
// "Label 3 Visible 0" is the first label datagram. Arg 1: the Manual
// Control tab is hidden (0) or shown and in front (1).
// Figures: the first label datagram after the activation began
// (first_label_ms, seen by a thread of its own), the activation until the
// console's event loop is free again (busy_ms), the peak of the process's
// resident memory above what it was before the first activation (peak_mb)
// and what stays resident after the last (kept_mb).
#include "bench/console/multisport_console.h"
#include "bench/support/large_design.h"
#include "console/core/console_run.h"
#include "console/form1.h"
#include "platform/registry.h"
#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace vistrel;

namespace {

using Clock = std::chrono::steady_clock;

// The design of the content (arg 0) with the reaction-time label at its
// end, written to the folder.
QString writeDesign(const QString& folder, int content) {
    const QByteArray tail = "Label 3 Settings 0 96 0 0\r\n";
    const QByteArray unit = content == 0 ? bench::ManyClearsRound : bench::fullDesign(true);
    const qint64 limit = content == 2 ? unit.size() + tail.size() : platform::FileSizeLimit::Design;
    return bench::writeDesign(folder + QStringLiteral("/large%1.txt").arg(content), bench::repeated(unit, limit, tail));
}

// kB of a line of /proc/self/status ("VmRSS:", "VmHWM:").
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

// The peak resident size starts again from the present one.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A display client's port on 127.0.0.1, read on a thread of its own: notes
// when the first datagram that begins with "Label" arrives after arm().
class LabelWatch {
public:
    LabelWatch() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        const int buffer = 4 << 20;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        timeval tv{0, 20000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        m_thread = std::thread([this] { run(); });
    }
    ~LabelWatch() {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    // The reader drops what came before (datagrams of the last activation
    // it has not read yet), then watches: the console sends while it
    // activates a design, so every earlier datagram is in the socket by
    // now, and a late "Label" of the last activation cannot count.
    void arm() {
        m_armed = false;
        m_seen = false;
        m_drain = true;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (m_drain && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool seen() const { return m_seen; }
    Clock::time_point seenAt() const { return m_seenAt; }

private:
    void run() {
        char buffer[65536];
        while (!m_stop) {
            if (m_drain) {
                // Bounded: the receive buffer holds far fewer datagrams.
                for (int i = 0; i < 1000000 && ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT) >= 0; ++i) {
                }
                m_armed = true;
                m_drain = false;
                continue;
            }
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n >= 5 && m_armed && !m_seen && std::string(buffer, 5) == "Label") {
                m_seenAt = Clock::now();
                m_seen = true;
            }
        }
    }
    int m_fd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_drain{false};
    std::atomic<bool> m_seen{false};
    Clock::time_point m_seenAt;
};

void BM_ActivateLargeDesign(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = writeDesign(folder.path(), int(state.range(0)));
    const bool manualShown = state.range(1) == 1;
    LabelWatch watch;
    bench::seedConsole(watch.port());
    platform::Registry::writeInteger(platform::RegistryRoot::CurrentUser,
                                     QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings"),
                                     "Show manual control", manualShown ? 1 : 0);
    auto form = std::make_unique<console::TForm1>();
    form->options.isOtherInstanceRunning = [] { return false; };
    form->FormCreate(form.get());
    form->show();
    if (manualShown)
        form->PageControl1->setCurrentWidget(form->ManualControl);
    QCoreApplication::processEvents();
    form->run()->project.DesignTable[0].FileName = path;

    std::vector<double> first, busy;
    const double before = statusMb("VmRSS:");
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        watch.arm();
        const Clock::time_point start = Clock::now();
        form->run()->project.CurrentDesign = 0;
        form->ActivateDesign(0);
        QCoreApplication::processEvents();
        const Clock::time_point free = Clock::now();
        const Clock::time_point deadline = free + std::chrono::seconds(5);
        while (!watch.seen() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!watch.seen()) {
            state.SkipWithError("no label datagram");
            break;
        }
        const auto ms = [&](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - start).count();
        };
        first.push_back(ms(watch.seenAt()));
        busy.push_back(ms(free));
        state.SetIterationTime(busy.back() / 1000);
        peak = std::max(peak, statusMb("VmHWM:") - before);
    }
    std::sort(first.begin(), first.end());
    std::sort(busy.begin(), busy.end());
    if (!first.empty()) {
        state.counters["first_label_ms"] = first[first.size() / 2];
        state.counters["busy_ms"] = busy[busy.size() / 2];
    }
    state.counters["peak_mb"] = peak;
    state.counters["kept_mb"] = statusMb("VmRSS:") - before;
    state.counters["bytes"] = double(QFile(path).size());
    form->FormClose(form.get());
}
BENCHMARK(BM_ActivateLargeDesign)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
