/*
 * Builds, on first use, one offscreen application, a 640 by 480 display surface and its evaluation
 * model, all inside a temporary folder, with the XDG configuration, data and runtime variables
 * pointing into it. The targets reach the model through fuzzModel and write their files into its
 * work subfolder. The first call of any accessor creates the environment, which then lasts until
 * exit, when only the folder is removed.
 */
#include "fuzz/display/fuzz_display.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <exception>

namespace vistrel::fuzz {

namespace {

struct Environment {
    Environment() {
        const QByteArray base = folder.path().toUtf8();
        for (const char* sub : {"/config", "/data", "/runtime", "/work"})
            QDir().mkpath(folder.path() + sub);
        // Owner-only permissions, since Qt warns about a runtime folder that others can read.
        QFile::setPermissions(folder.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The variables are set before the application exists so that it reads them.
        app = new QApplication(argc, argv);
        surface = new display::TDisplaySurface;
        surface->resize(640, 480);
        model = new display::TEvaluation(surface, nullptr,
                                         QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues"));
        model->setWebBrowserAllowed(false);
    }
    QTemporaryDir folder{QDir::tempPath() + "/vistrel-fuzz-XXXXXX"};
    int argc = 1;
    // QApplication keeps references to argc and argv, so they live as members beside it.
    char name[16] = "fuzz_display";
    char* argv[2] = {name, nullptr};
    // Kept for the whole process: the fuzzer ends it with exit().
    QApplication* app = nullptr;
    display::TDisplaySurface* surface = nullptr;
    display::TEvaluation* model = nullptr;
};

Environment& environment() {
    static Environment* env = [] {
        auto* e = new Environment;
        // The fuzzer ends with exit(): only the folder is cleaned up then.
        std::atexit([] { QDir(environment().folder.path()).removeRecursively(); });
        return e;
    }();
    return *env;
}

} // namespace

display::TEvaluation& fuzzModel() {
    return *environment().model;
}

QString fuzzFolder() {
    return environment().folder.path() + "/work";
}

void runLine(const QString& line) {
    try {
        fuzzModel().EvaluateCommand(line);
    } catch (const std::exception&) {
    }
}

void settle() {
    // Pending events run for at most 10 milliseconds.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace vistrel::fuzz
