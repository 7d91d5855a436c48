/*
 * Maps each input mode to the settings key and value names that hold its serial port number and
 * speed index, and builds KWTCB's items from the COM ports listed now. Each box's change first
 * acts on the shared port control (sets the speed, or closes the port and opens the chosen one),
 * then writes the choice under the checked mode's key. The network-display mode never writes.
 * storedSelection reads these values back when a mode's handler restores its boxes.
 */
#include "console/inputs/serial_port_selection.h"

#include "console/core/settings_io.h"
#include "console/inputs/com_ports.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace vistrel::console {

// Bosch, DisplayDLL and any value outside the listed cases all reach the BOSCH values below.
SerialModeValues serialValuesOf(InputMode mode) {
    switch (mode) {
    case InputMode::Master:
        return {SettingsKey::Master, QStringLiteral("Master Com Port"), QStringLiteral("Master Baud")};
    case InputMode::ZRQ:
        return {SettingsKey::Zrq, QStringLiteral("ZRQ Com Port"), QStringLiteral("ZRQ Baud")};
    case InputMode::MBX:
        return {SettingsKey::Settings, QStringLiteral("Com Port"), QStringLiteral("Baud")};
    case InputMode::Bosch:
    case InputMode::DisplayDLL:
        break;
    }
    return {SettingsKey::Bosch, QStringLiteral("BOSCH Com Port"), QStringLiteral("BOSCH Baud")};
}

QList<PortItem> portItems(const SerialTexts& texts) {
    // Item 0 is always "None" with no device, so a port's item index is its position in the
    // listing plus one.
    QList<PortItem> items{{texts.None, QString()}};
    for (const ComPort& port : listComPorts())
        items.append({port.text(), port.device});
    return items;
}

QStringList itemTexts(const QList<PortItem>& items) {
    QStringList texts;
    texts.reserve(items.size());
    for (const PortItem& item : items)
        texts.append(item.text);
    return texts;
}

int baudOfIndex(int index) {
    static constexpr int Rates[] = {2400, 4800, 9600, 19200};
    // Index 2 gives 9600. Index -1 (no item selected) or 4 gives 0, which KWTBDChange takes as
    // "keep the current speed".
    return index >= 0 && index < 4 ? Rates[index] : 0;
}

void SerialPortSelection::KWTBDChange(int itemIndex, InputMode mode) {
    if (const int baud = baudOfIndex(itemIndex); baud != 0)
        m_port.setBaud(baud);
    // The network-display mode has no serial values of its own: storing
    // would overwrite another mode's.
    if (mode == InputMode::DisplayDLL)
        return;
    const SerialModeValues values = serialValuesOf(mode);
    // The index is stored as given, -1 included, even when it set no speed.
    m_host.writeInteger(values.keyPath(), values.baud, itemIndex);
}

int SerialPortSelection::portOfItem(const QString& text) {
    // Skips the first three characters: "COM12" gives 12. "None" leaves no number there, so the 0
    // passed as the default applies.
    return platform::strToIntDef(QStringView(text).mid(3), 0);
}

int SerialPortSelection::itemIndexOfPort(const QStringList& items, int port) {
    if (port < 1)
        return 0;
    const qsizetype index = items.indexOf(QStringLiteral("COM") + QString::number(port));
    // With items "None", "COM3" and "COM7", port 7 gives 2, and port 9 (not found, -1) gives 0.
    return index > 0 ? static_cast<int>(index) : 0;
}

StoredSelection storedSelection(InputHost& host, InputMode mode, const QStringList& items) {
    const SerialModeValues values = serialValuesOf(mode);
    const auto read = [&](const QString& name) {
        const SettingDef* row = findSetting(values.key, name);
        // A value that has no row in the settings table is read with 0 as its default.
        return host.readInteger(values.keyPath(), name, row ? intValue(row->defaultValue) : 0);
    };
    const int port = read(values.port);
    const int baud = read(values.baud);
    return {SerialPortSelection::itemIndexOfPort(items, port), baud};
}

void SerialPortSelection::debugLine(const QString& line) {
    if (m_host.debugShown())
        m_host.addSerialEventLine(line);
}

int SerialPortSelection::KWTCBChange(const QStringList& items, int itemIndex, InputMode mode,
                                     SelectionOrigin origin) {
    // Closing first means a change never leaves the previously chosen port open, even when the new
    // choice is "None" or fails to open.
    if (m_port.ok())
        m_port.Close();
    int shown = itemIndex;
    bool failed = false;
    if (itemIndex > 0) {
        const QString text = itemIndex < items.size() ? items[itemIndex] : QString();
        // The number is set before opening, so after a failed open Port() still names the chosen
        // port, for the Debug line and for the value stored below.
        m_port.setPort(portOfItem(text));
        const OpenResult result = m_port.Open();
        if (!result) {
            debugLine(texts.CouldNotOpen + QStringLiteral(" COM%1 (%2): %3")
                                               .arg(m_port.Port())
                                               .arg(result.device, result.error));
            m_host.showMessageBox(texts.CouldNotOpen, texts.PortOpenError, platform::MbOk);
            shown = 0;
            failed = true;
        }
    }
    if (!m_port.ok() && shown != 0)
        return shown;
    // A restored "None" stands for a stored port that is missing now, and writing 0 would lose
    // that port.
    if (shown == 0 && !failed && origin == SelectionOrigin::Restore)
        return shown;
    if (mode == InputMode::DisplayDLL)
        return shown;
    const SerialModeValues values = serialValuesOf(mode);
    // If the operator picks COM7 and it fails to open, the box shows "None" but 7 is stored. If
    // the operator picks "None", 0 is stored.
    const int stored = shown == 0 && !failed ? 0 : m_port.Port();
    m_host.writeInteger(values.keyPath(), values.port, stored);
    return shown;
}

int SerialPortSelection::PortLost(const QString& reason) {
    if (m_port.ok())
        m_port.Close();
    const QString port = QStringLiteral("COM") + QString::number(m_port.Port());
    debugLine(texts.PortLost + port + QStringLiteral(": ") + reason);
    m_host.showMessageBox(texts.PortLost + port, texts.PortError, platform::MbOk | platform::MbIconError);
    return 0;
}

} // namespace vistrel::console
