#pragma once
// The console's main form in the multisport mode, reading main game packets
// from a pseudo-terminal as COM7 and sending to 127.0.0.1 at a port of the
// benchmark; its label 3 shows the game time.
#include "console/core/console_run.h"
#include "console/form1.h"
#include "console/inputs/com_ports.h"
#include "console/inputs/mbx_frames.h"
#include "platform/registry.h"

#include <memory>

namespace vistrel::bench {

// Loopback only, to a port of this process; no serial port needed.
inline void seedConsole(quint16 remotePort) {
    using platform::Registry;
    using platform::RegistryRoot;
    const QString settings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
    const QString hosts = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
    Registry::writeInteger(RegistryRoot::CurrentUser, hosts, "Send local only", 1);
    Registry::writeString(RegistryRoot::CurrentUser, hosts, "Local IP", "127.0.0.1");
    Registry::writeInteger(RegistryRoot::CurrentUser, hosts, "Remote Port", remotePort);
    Registry::writeInteger(RegistryRoot::CurrentUser, hosts, "Display DLL Port", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Display Mode", 4);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Remember Last Project", 0);
}

inline std::unique_ptr<console::TForm1> multisportConsole(quint16 remotePort, const QString& serialDevice) {
    using platform::Registry;
    using platform::RegistryRoot;
    const QString settings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
    Registry::writeString(RegistryRoot::CurrentUser, QString::fromLatin1(console::PortsKey), "COM7", serialDevice);
    seedConsole(remotePort);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Display Mode", 0);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Com Port", 7);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Baud", 3);
    Registry::writeInteger(RegistryRoot::CurrentUser, settings, "Send Client Size and Pos", 0);
    auto form = std::make_unique<console::TForm1>();
    form->options.isOtherInstanceRunning = [] { return false; };
    form->FormCreate(form.get());
    console::DesignBindings& bindings = form->run()->bindings;
    bindings.DesignLabelTable[3] = {0, 55, 0, 0};
    bindings.MaxLabelIndex = 3;
    return form;
}

// The n-th main game packet: a new second each time (minutes 1..59), the
// clock running.
inline QByteArray mainGamePacket(int n) {
    const char payload[] = {char(1 + (n / 60) % 59), char(n % 60), char(0x01), 24, 0, 0, 0, 1, char(0x80), 0, 0};
    return console::mbx::consolePacket(0x16, QByteArrayView(payload, sizeof payload));
}

} // namespace vistrel::bench
