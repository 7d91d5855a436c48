// Test helper: writes count integer values "<prefix>-<i>" = i under one key of
// the settings store, each through its own store access, as a program would.
// Usage: registry_writer <prefix> <count>. Exit code 0 when every write worked.
#include "platform/registry.h"

#include <QCoreApplication>
#include <cstdio>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
