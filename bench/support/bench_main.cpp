// Entry of every benchmark program: an offscreen application (unless
// QT_QPA_PLATFORM names another platform), a settings and
// work folder of its own (so that nothing written reaches the user's
// settings), and message boxes answered with Ok.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir settings;
    const QByteArray base = settings.path().toUtf8();
    for (const char* sub : {"/config", "/data", "/work"})
        QDir().mkpath(settings.path() + sub);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", base.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // QT_QPA_PLATFORM=xcb measures on an X server
    setenv("VISTREL_MESSAGE_ANSWER", "1", 1);
    QDir::setCurrent(settings.path() + "/work");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
