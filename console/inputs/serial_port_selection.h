#pragma once
// The two combo boxes of "Console Interface": KWTCB chooses the serial port
// and KWTBD its speed for every serial input mode. Their change handlers
// apply the choice to the serial port and store it under the input mode
// that is checked, so each mode keeps its own port and speed. The form
// fills the boxes from portItems() and BaudItems and calls these handlers
// with the boxes' items and index (setting a box's index from code runs no
// handler).

#include "console/core/settings_table.h"
#include "console/inputs/input_host.h"
#include "console/core/serial_port_control.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vistrel::console {

// The checked radio button of "Display Mode".
enum class InputMode { MBX, Master, ZRQ, Bosch, DisplayDLL };

// Where a mode keeps its port number and its speed index (integers).
struct SerialModeValues {
    SettingsKey key;
    QString port;
    QString baud;
    QString keyPath() const { return settingsKeyPath(key); }
};
// MBX: Settings "Com Port"/"Baud"; Master: MASTER "Master Com Port"/"Master
// Baud"; ZRQ: ZRQ "ZRQ Com Port"/"ZRQ Baud"; any other mode: BOSCH "BOSCH
// Com Port"/"BOSCH Baud".
SerialModeValues serialValuesOf(InputMode mode);

// The texts shown; the main form's message table replaces entries 16, 17
// and 42 from the language file.
struct SerialTexts {
    QString CouldNotOpen = QStringLiteral("Could not open serial port"); // Messages[16]
    QString PortOpenError = QStringLiteral("Port open error");           // Messages[17]
    QString None = QStringLiteral("None");                               // Messages[42]
    QString PortLost = QStringLiteral("Serial port lost: ");
    QString PortError = QStringLiteral("Port error");

    // From a message table of at least 43 entries.
    static SerialTexts fromMessages(const QString* messages) {
        SerialTexts t;
        t.CouldNotOpen = messages[16];
        t.PortOpenError = messages[17];
        t.None = messages[42];
        return t;
    }
};

// One item of KWTCB: its text ("None", "COM7") and the device it names
// (the item's tooltip; empty for "None").
struct PortItem {
    QString text;
    QString device;
    bool operator==(const PortItem&) const = default;
};
// "None", then "COM" + n for every port that exists, by number.
QList<PortItem> portItems(const SerialTexts& texts = {});
QStringList itemTexts(const QList<PortItem>& items);

// The items of KWTBD and the rate each stands for.
inline const QStringList BaudItems = {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                                      QStringLiteral("19200")};
// 2400, 4800, 9600, 19200 for the indexes 0 to 3; 0 for any other.
int baudOfIndex(int index);

// Who chose the item a KWTCB change applies.
enum class SelectionOrigin {
    Operator, // the operator (or code acting for him) picked the item
    Restore,  // a mode's stored port was put back; "None" stands for a port that is not there
};

// What a mode's handler puts back into the boxes: the stored port's item
// ("None" when it is not listed or below 1) and the stored speed index.
struct StoredSelection {
    int portIndex = 0;
    int baudIndex = -1;
    bool operator==(const StoredSelection&) const = default;
};

// The mode's stored port and speed, read with the mode's defaults (a missing
// value is created with its default). The mode's handler selects them and
// then runs KWTBDChange and KWTCBChange (origin Restore).
StoredSelection storedSelection(InputHost& host, InputMode mode, const QStringList& items);

class SerialPortSelection {
public:
    SerialPortSelection(SerialPortControl& port, InputHost& host) : m_port(port), m_host(host) {}

    SerialTexts texts;

    // KWTBD's change: the speed of the item (another index leaves it), and
    // the index (also -1) stored for the mode; the network-display mode
    // stores nothing (here and in KWTCBChange).
    void KWTBDChange(int itemIndex, InputMode mode);

    // KWTCB's change: closes the port, opens the chosen one, and stores the
    // port number for the mode. Returns the index KWTCB shows afterwards:
    // 0 ("None") when the port could not be opened, after a message box.
    //  - A port that opens is stored; so is a port that failed (it is tried
    //    again at the next start).
    //  - "None" chosen by the operator stores 0; "None" put back because the
    //    stored port is not there stores nothing, so the operator's port is
    //    kept for when it is back.
    int KWTCBChange(const QStringList& items, int itemIndex, InputMode mode,
                    SelectionOrigin origin = SelectionOrigin::Operator);

    // The item of a stored port: "COM" + port, or 0 ("None") when there is
    // no such item or the number is below 1.
    static int itemIndexOfPort(const QStringList& items, int port);
    // The port number of an item text: the number after "COM" (0 when none).
    static int portOfItem(const QString& text);

    // The open port failed under the console: it is closed already. A box
    // tells the operator and a Debug line gives the reason; returns the
    // index KWTCB shows (0). Nothing is stored: the port is the operator's
    // choice when it is back.
    int PortLost(const QString& reason);

private:
    void debugLine(const QString& line);

    SerialPortControl& m_port;
    InputHost& m_host;
};

} // namespace vistrel::console
