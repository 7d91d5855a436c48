// COM numbers on Linux, the port list, and the decisions of the port and
// speed boxes: what is opened, what is stored under which mode, and what
// the operator is told.
#include "console/inputs/com_ports.h"
#include "console/inputs/serial_port_selection.h"
#include "input_fakes.h"
#include "platform/registry.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::FakePort;
using vistrel::test::RecordingHost;
namespace platform = vistrel::platform;

namespace {

// Stores a string value named "COM" plus the number under PortsKey for the current user. An entry
// like this overrides the built-in device of that number.
void mapPort(int number, const QString& device) {
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(PortsKey),
                                    "COM" + QString::number(number), device);
}

// These settings keys are where each mode is expected to store its port and speed.
const QString SettingsKeyPath = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings";
const QString MasterKeyPath = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\MASTER";
const QString ZrqKeyPath = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\ZRQ";
const QString BoschKeyPath = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\BOSCH";

} // namespace

TEST(ComPorts, FixedNumbersOfTheSystemsDevices) {
    const std::vector<std::pair<int, QString>> pairs = {
        {1, "/dev/ttyS0"},    {32, "/dev/ttyS31"},   {33, "/dev/ttyUSB0"},
        {64, "/dev/ttyUSB31"}, {65, "/dev/ttyACM0"}, {100, "/dev/ttyACM35"},
    };
    for (const auto& [number, device] : pairs) {
        EXPECT_EQ(defaultComPortDevice(number), device);
        EXPECT_EQ(defaultComPortNumber(device), number);
    }
    for (int number : {0, -1})
        EXPECT_EQ(defaultComPortDevice(number), QString());
    // The reverse lookup gives 0 for indexes outside the ranges, missing or signed suffixes, other
    // device kinds, suffixes too large for a number, relative names and the empty string.
    for (const char* device : {"/dev/ttyS32", "/dev/ttyUSB32", "/dev/ttyUSB", "/dev/ttyS+1", "/dev/ttyS-1",
                               "/dev/pts/3", "/dev/ttyACM99999999999", "ttyS0", ""})
        EXPECT_EQ(defaultComPortNumber(device), 0) << device;
}

TEST(ComPorts, NamesAreComAndANumber) {
    EXPECT_EQ(comNumberOfName("COM7"), 7);
    EXPECT_EQ(comNumberOfName("COM123"), 123);
    // Only an uppercase "COM" followed directly by a positive number counts; anything else gives
    // 0.
    for (const char* name : {"COM0", "COM", "COMx", "COM-1", "COM 7", "com7", "None", ""})
        EXPECT_EQ(comNumberOfName(name), 0) << name;
}

TEST(ComPorts, PortsEntriesNameAnyDeviceAndWin) {
    EXPECT_EQ(comPortDevice(3), "/dev/ttyS2");
    mapPort(3, "/dev/serial/by-id/usb-adapter");
    EXPECT_EQ(comPortDevice(3), "/dev/serial/by-id/usb-adapter");
    // An entry that is not a string maps nothing.
    platform::Registry::writeInteger(platform::RegistryRoot::CurrentUser, QString::fromLatin1(PortsKey), "COM4", 4);
    EXPECT_EQ(comPortDevice(4), "/dev/ttyS3");
    EXPECT_EQ(comPortDevice(0), QString());
}

TEST(ComPorts, ListHoldsThePortsThatExistByNumber) {
    // Pseudo-terminal pairs provide device paths that really exist, and the list is expected to
    // contain only such ports.
    vistrel::test::PtyPair a;
    vistrel::test::PtyPair b;
    ASSERT_TRUE(a.isOpen() && b.isOpen());
    mapPort(12, a.slavePath());
    mapPort(7, b.slavePath());
    mapPort(9, vistrel::test::testRoot() + "/no-such-device");
    // A mapped name that is not "COM" plus a number adds no entry, even though its device exists.
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, QString::fromLatin1(PortsKey), "Printer",
                                    a.slavePath());
    const QList<ComPort> ports = listComPorts();
    QList<ComPort> mapped;
    for (const ComPort& p : ports)
        if (p.device.startsWith("/dev/pts/") || p.number == 9)
            mapped.append(p);
    // Port 9 is mapped to a missing device and is left out. The two ports that do exist come back
    // ordered by number, not by the order in which they were mapped.
    EXPECT_EQ(mapped, (QList<ComPort>{{7, b.slavePath()}, {12, a.slavePath()}}));
    // The whole list is strictly ascending, so no number appears twice.
    for (int i = 1; i < ports.size(); ++i)
        EXPECT_LT(ports[i - 1].number, ports[i].number);

    const QList<PortItem> items = portItems();
    ASSERT_GE(items.size(), 3);
    // The first item is "None" with no device. Its text comes from SerialTexts.
    EXPECT_EQ(items[0], (PortItem{"None", QString()}));
    EXPECT_TRUE(items.contains(PortItem{"COM7", b.slavePath()}));
    SerialTexts texts;
    texts.None = "Keiner";
    EXPECT_EQ(portItems(texts)[0].text, "Keiner");
}

// Each case checks the speed set on the port and the single value stored under the key of the
// given mode.
TEST(SerialPortSelection, SpeedIsSetAndStoredForTheCheckedMode) {
    struct Case {
        InputMode mode;
        int index;
        int baud;
        QString key;
    };
    const std::vector<Case> cases = {
        {InputMode::MBX, 2, 9600, SettingsKeyPath + "|Baud"},
        {InputMode::Master, 0, 2400, MasterKeyPath + "|Master Baud"},
        {InputMode::ZRQ, 3, 19200, ZrqKeyPath + "|ZRQ Baud"},
        {InputMode::Bosch, 1, 4800, BoschKeyPath + "|BOSCH Baud"},
        // The network-display mode has no values: the Bosch ones stay.
        {InputMode::DisplayDLL, 1, 4800, {}},
        {InputMode::MBX, -1, 1200, SettingsKeyPath + "|Baud"},
        {InputMode::MBX, 4, 1200, SettingsKeyPath + "|Baud"},
    };
    for (const Case& c : cases) {
        FakePort port;
        // The port starts at 1200, a speed none of the valid indexes produce, so an unchanged
        // speed can be seen.
        port.baud = 1200;
        RecordingHost host;
        SerialPortSelection selection(port, host);
        selection.KWTBDChange(c.index, c.mode);
        EXPECT_EQ(port.baud, c.baud) << c.index;
        const std::map<QString, int> written =
            c.key.isEmpty() ? std::map<QString, int>{} : std::map<QString, int>{{c.key, c.index}};
        EXPECT_EQ(host.written, written) << c.index;
    }
}

TEST(SerialPortSelection, PortChoices) {
    const QStringList items = {"None", "COM1", "COM3", "COM7", "COMx"};
    struct Case {
        const char* name;
        InputMode mode;
        int index;
        SelectionOrigin origin;
        std::vector<int> failing;
        bool wasOpen;
        int shown;
        bool openAfter;
        std::map<QString, int> written;
        QStringList calls;
        int boxes;
    };
    using O = SelectionOrigin;
    // Each case gives the chosen item, the mode and the origin, which ports fail to open, and
    // whether the port was open. It then lists the returned index, the open state afterwards, the
    // stored values, the port calls in order, and the number of error boxes.
    const std::vector<Case> cases = {
        {"a port in the Master mode", InputMode::Master, 2, O::Operator, {}, true, 2, true,
         {{MasterKeyPath + "|Master Com Port", 3}}, {"close", "port 3", "open"}, 0},
        {"a port that cannot be opened", InputMode::MBX, 3, O::Operator, {7}, false, 0, false,
         {{SettingsKeyPath + "|Com Port", 7}}, {"port 7", "open"}, 1},
        {"None by the operator stores 0", InputMode::ZRQ, 0, O::Operator, {}, true, 0, false,
         {{ZrqKeyPath + "|ZRQ Com Port", 0}}, {"close"}, 0},
        {"None put back for a missing port stores nothing", InputMode::MBX, 0, O::Restore, {}, false, 0, false,
         {}, {}, 0},
        {"a restored port that opens is stored", InputMode::MBX, 1, O::Restore, {}, false, 1, true,
         {{SettingsKeyPath + "|Com Port", 1}}, {"port 1", "open"}, 0},
        {"a restored port that fails is stored and shown as None", InputMode::Bosch, 1, O::Restore, {1}, false, 0,
         false, {{BoschKeyPath + "|BOSCH Com Port", 1}}, {"port 1", "open"}, 1},
        {"no item chosen stores nothing", InputMode::MBX, -1, O::Operator, {}, true, -1, false, {}, {"close"}, 0},
        {"an item without a number is port 0", InputMode::MBX, 4, O::Operator, {0}, false, 0, false,
         {{SettingsKeyPath + "|Com Port", 0}}, {"port 0", "open"}, 1},
        {"the network-display mode stores no port", InputMode::DisplayDLL, 3, O::Operator, {}, false, 3, true, {},
         {"port 7", "open"}, 0},
        {"the network-display mode stores no None", InputMode::DisplayDLL, 0, O::Operator, {}, true, 0, false, {},
         {"close"}, 0},
        {"the network-display mode stores no failed port", InputMode::DisplayDLL, 1, O::Restore, {1}, false, 0,
         false, {}, {"port 1", "open"}, 1},
    };
    for (const Case& c : cases) {
        FakePort port;
        // The port starts at 5, so the "port N" calls show the number that each choice sets.
        port.port = 5;
        port.open = c.wasOpen;
        port.failing = c.failing;
        RecordingHost host;
        SerialPortSelection selection(port, host);
        // The return value is the item to show. A failed open returns 0, the "None" item, while a
        // choice of -1 returns -1.
        EXPECT_EQ(selection.KWTCBChange(items, c.index, c.mode, c.origin), c.shown) << c.name;
        EXPECT_EQ(port.open, c.openAfter) << c.name;
        EXPECT_EQ(host.written, c.written) << c.name;
        // "close" only appears where the port was open beforehand. An item without a number still
        // tries port 0.
        EXPECT_EQ(port.calls, c.calls) << c.name;
        ASSERT_EQ(host.boxes.size(), static_cast<size_t>(c.boxes)) << c.name;
        if (c.boxes > 0) {
            EXPECT_EQ(host.boxes[0].caption, "Port open error");
            EXPECT_EQ(host.boxes[0].text, "Could not open serial port");
            EXPECT_EQ(host.boxes[0].flags, 0u);
            // The reason goes to the Debug tab.
            ASSERT_EQ(host.lines.size(), 1);
            // The box shows the fixed texts, and the system's reason goes to the log line.
            EXPECT_TRUE(host.lines[0].contains("No such file or directory")) << host.lines[0].toStdString();
        }
    }
}

TEST(SerialPortSelection, TextsFromTheMessageTable) {
    QString messages[50];
    // fromMessages takes the box text from entry 16, the caption from entry 17 and the "None" text
    // from entry 42 of the table.
    messages[16] = "Port nicht offen";
    messages[17] = "Portfehler";
    messages[42] = "Keiner";
    FakePort port;
    port.failing = {3};
    RecordingHost host;
    host.debug = false;
    SerialPortSelection selection(port, host);
    selection.texts = SerialTexts::fromMessages(messages);
    EXPECT_EQ(selection.KWTCBChange({"Keiner", "COM3"}, 1, InputMode::MBX), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Portfehler");
    EXPECT_EQ(host.boxes[0].text, "Port nicht offen");
    // With Debug off, the reason for the failure is not logged.
    EXPECT_TRUE(host.lines.isEmpty());
}

TEST(SerialPortSelection, StoredPortsFindTheirItems) {
    const QStringList items = {"None", "COM1", "COM3", "COM12"};
    // Matching is by the number in the item text. A port missing from the list, or a port number
    // of zero or below, gives item 0.
    EXPECT_EQ(SerialPortSelection::itemIndexOfPort(items, 3), 2);
    EXPECT_EQ(SerialPortSelection::itemIndexOfPort(items, 12), 3);
    EXPECT_EQ(SerialPortSelection::itemIndexOfPort(items, 2), 0);
    EXPECT_EQ(SerialPortSelection::itemIndexOfPort(items, 0), 0);
    EXPECT_EQ(SerialPortSelection::itemIndexOfPort(items, -3), 0);
    EXPECT_EQ(SerialPortSelection::portOfItem("COM12"), 12);
    EXPECT_EQ(SerialPortSelection::portOfItem("COMx"), 0);
    EXPECT_EQ(baudOfIndex(3), 19200);
    // Index 3 is 19200 baud, while an index outside the table gives 0.
    EXPECT_EQ(baudOfIndex(4), 0);
}

TEST(SerialPortSelection, StoredValuesOfEachModeWithTheirDefaults) {
    const QStringList items = {"None", "COM1", "COM2", "COM3", "COM9"};
    FakePort port;
    // The plain InputHost stores through the platform registry, so storedSelection both reads and
    // creates the values of each mode there.
    vistrel::console::InputHost host;
    SerialPortSelection selection(port, host);
    // Nothing stored: each mode's defaults, which are created.
    EXPECT_EQ(storedSelection(host, InputMode::MBX, items), (StoredSelection{1, 2}));
    EXPECT_EQ(storedSelection(host, InputMode::Master, items), (StoredSelection{2, 0}));
    EXPECT_EQ(storedSelection(host, InputMode::ZRQ, items), (StoredSelection{3, 0}));
    EXPECT_EQ(storedSelection(host, InputMode::Bosch, items), (StoredSelection{3, 2}));
    // The ZRQ default has been written to its key and can be read back directly.
    EXPECT_EQ(platform::Registry::readInteger(platform::RegistryRoot::CurrentUser, ZrqKeyPath, "ZRQ Com Port"), 3);
    // A stored port that is not listed selects "None"; putting it back that
    // way keeps the stored number.
    host.writeInteger(SettingsKeyPath, "Com Port", 7);
    host.writeInteger(SettingsKeyPath, "Baud", 3);
    const StoredSelection stored = storedSelection(host, InputMode::MBX, items);
    EXPECT_EQ(stored, (StoredSelection{0, 3}));
    selection.KWTBDChange(stored.baudIndex, InputMode::MBX);
    // Restoring item 0 with the Restore origin leaves the stored port 7 in place instead of
    // writing 0.
    EXPECT_EQ(selection.KWTCBChange(items, stored.portIndex, InputMode::MBX, SelectionOrigin::Restore), 0);
    EXPECT_EQ(platform::Registry::readInteger(platform::RegistryRoot::CurrentUser, SettingsKeyPath, "Com Port"), 7);
    EXPECT_EQ(port.baud, 19200);
    host.writeInteger(SettingsKeyPath, "Com Port", 9);
    // Once port 9 is stored, it selects COM9, item 4.
    EXPECT_EQ(storedSelection(host, InputMode::MBX, items).portIndex, 4);
}

TEST(SerialPortSelection, ALostPortIsReportedAndNothingStored) {
    FakePort port;
    port.port = 7;
    port.open = true;
    RecordingHost host;
    SerialPortSelection selection(port, host);
    // PortLost closes the port and returns 0, the "None" item, without storing anything.
    EXPECT_EQ(selection.PortLost("Input/output error"), 0);
    EXPECT_FALSE(port.open);
    EXPECT_TRUE(host.written.empty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Serial port lost: COM7");
    // The box names only the port, while the Debug line also gives the system's reason.
    EXPECT_EQ(host.lines, QStringList{"Serial port lost: COM7: Input/output error"});
}

TEST(SerialPortSelection, DefaultHostStoresThroughTheSettings) {
    FakePort port;
    vistrel::console::InputHost host;
    SerialPortSelection selection(port, host);
    selection.KWTBDChange(3, InputMode::Master);
    selection.KWTCBChange({"None", "COM4"}, 1, InputMode::Master);
    EXPECT_EQ(platform::Registry::readInteger(platform::RegistryRoot::CurrentUser, MasterKeyPath, "Master Baud"), 3);
    EXPECT_EQ(platform::Registry::readInteger(platform::RegistryRoot::CurrentUser, MasterKeyPath, "Master Com Port"), 4);
    // The default of 1 is not used, because the value 4 written by KWTCBChange is found.
    EXPECT_EQ(host.readInteger(MasterKeyPath, "Master Com Port", 1), 4);
}
