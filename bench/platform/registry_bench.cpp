// The settings store with a large file: one section of many values (as a
// program that keeps results or lists under its key writes), beside the
// client's own settings.
#include "bench/support/large_settings.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

const QString SettingsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");

// The client's port 24.
void writeLargeFile(int values) {
    vistrel::bench::writeLargeSettings(values, "00000018");
}

void BM_ReadOneValue(benchmark::State& state) {
    writeLargeFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Registry::readInteger(RegistryRoot::CurrentUser, SettingsKey, "UDP Port"));
}
BENCHMARK(BM_ReadOneValue)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with a file last changed an hour ago: a read that finds the file
// unchanged costs a stat (a file changed in the last seconds is compared
// byte by byte, as above).
void BM_ReadOneValueOfAnOldFile(benchmark::State& state) {
    writeLargeFile(static_cast<int>(state.range(0)));
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(Registry::settingsFilePath()).constData(), times, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(Registry::readInteger(RegistryRoot::CurrentUser, SettingsKey, "UDP Port"));
}
BENCHMARK(BM_ReadOneValueOfAnOldFile)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A value that is missing.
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
