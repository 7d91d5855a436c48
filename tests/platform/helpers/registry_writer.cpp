// Test helper, a second program that uses the settings store.
//   registry_writer <prefix> <count>
//     writes count integer values "<prefix>-<i>" = i under one key, each
//     through its own store access, as a program would. Exit code 0 when
//     every write worked.
//   registry_writer hold
//     stands for a program caught in the middle of a write: holds the lock
//     of the settings file and a temporary file beside it, says "holding"
//     and waits (at most a minute) to be killed.
#include "platform/registry.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

namespace {

int hold() {
    const QByteArray path = Registry::settingsFilePath().toLocal8Bit();
    const int lock = ::open(path + ".lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const QByteArray temporary = path + "." + QByteArray::number(::getpid()) + "-1.tmp";
    const int partial = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (lock < 0 || partial < 0 || ::flock(lock, LOCK_EX) != 0 || ::flock(partial, LOCK_EX) != 0)
        return 1;
    if (::write(partial, "Windows Registry Editor", 23) != 23)
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "hold")
        return hold();
    if (argc != 3)
        return 2;
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    try {
        for (int i = 0; i < count; ++i)
            Registry::writeInteger(RegistryRoot::CurrentUser, "Software\\ZELK-TIMING\\Vistrel\\Race",
                                   prefix + "-" + QString::number(i), i);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
