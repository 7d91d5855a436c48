// The display client's start-up (control panel and display window built,
// port bound) with a settings file that holds a section of many values.
#include "bench/support/large_settings.h"
#include "client/control_panel.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUdpSocket>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vistrel;

namespace {

// A port within the port edit's range that is free now.
QByteArray freeLowPort() {
    for (int port = 20000; port < 32000; port += 7) {
        QUdpSocket probe;
        if (probe.bind(QHostAddress::AnyIPv4, quint16(port), QAbstractSocket::DontShareAddress))
            return QByteArray::number(port, 16).rightJustified(8, '0');
    }
    return "00000018";
}

void writeSettings(int values) {
    bench::writeLargeSettings(values, freeLowPort());
}

// Each round starts from the same file: the first start writes the missing
// settings with their defaults, as a first start at an event does.
void BM_ClientStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        writeSettings(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        client::TControl1::Options options;
        options.isOtherInstanceRunning = [] { return false; };
        options.raisePriority = false;
        auto control = std::make_unique<client::TControl1>(options);
        control->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        control.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClientStart)->Arg(10)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
