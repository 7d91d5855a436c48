// The settings store with a large file: one section of many values (as a
// program that keeps results or lists under its key writes), beside the
// client's own settings.
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

const QString SettingsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");

// Writes the file directly: values "Entry <i>" under a key of their own and
// the client's port.
void writeLargeFile(int values) {
    const QString path = Registry::settingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                      "\"UDP Port\"=dword:00000018\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Results]\r\n";
    for (int i = 0; i < values; ++i)
        text += "\"Entry " + QByteArray::number(i) + "\"=\"result text " + QByteArray::number(i) + "\"\r\n";
    text += "\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

void BM_ReadOneValue(benchmark::State& state) {
    writeLargeFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Registry::readInteger(RegistryRoot::CurrentUser, SettingsKey, "UDP Port"));
}
BENCHMARK(BM_ReadOneValue)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

// A value read that is missing: the read that creates it with its default
// writes the file.
void BM_ReadMissingValue(benchmark::State& state) {
    writeLargeFile(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Registry::readInteger(RegistryRoot::CurrentUser, SettingsKey, "Missing " + QString::number(++n)));
}
BENCHMARK(BM_ReadMissingValue)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteOneValue(benchmark::State& state) {
    writeLargeFile(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state)
        Registry::writeInteger(RegistryRoot::CurrentUser, SettingsKey, "UDP Port", ++n);
}
BENCHMARK(BM_WriteOneValue)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
