#pragma once
// What the serial inputs need from the main form. Every operation has a
// harmless default, so tests override only what they watch; the form wires
// each to its control.

#include "platform/message_box.h"

#include <QString>

namespace vistrel::console {

// The Debug tab's packet labels, one per packet type that shows its bytes.
enum class DebugLabel {
    Packet02L,
    Packet0AL,
    Packet0DL,
    Packet14L,
    Packet15L,
    Packet16L,
    Packet17L,
    Packet18L,
    Packet19L,
    Packet1AL,
    Packet1BL,
    Packet1DL,
    Packet1FL,
    Packet21L,
    Packet22L,
    Packet28L,
    Packet2BL,
    Packet30L,
    Packet44L,
    PacketUnKnownL,
};
inline constexpr int DebugLabelCount = static_cast<int>(DebugLabel::PacketUnKnownL) + 1;

// The label's object name on the form ("Packet02L").
QString debugLabelName(DebugLabel label);
// Its caption before any packet ("Packet 0x02", "Packet Unknown").
QString debugLabelCaption(DebugLabel label);

class InputHost {
public:
    virtual ~InputHost() = default;

    // The Debug tab is shown: asked before anything is formatted for it.
    virtual bool debugShown() const { return false; }
    // One line to the Debug tab's memo SerEvents. (The form keeps the memo
    // to its last 10,000 lines.)
    virtual void addSerialEventLine(const QString& line) { (void)line; }
    // The caption of a packet label of the Debug tab.
    virtual void setDebugLabelText(DebugLabel label, const QString& text) { (void)label, (void)text; }
    // The system's default sound.
    virtual void beep() {}
    // The multisport console's input mode is the checked one.
    virtual bool mbxModeChecked() const { return true; }

    // One display command to the sender (SendDisplayCommand).
    virtual void send(const QString& command) { (void)command; }
    // The brightness track bar's position (0..255); its change handler
    // sends and stores a changed brightness.
    virtual void setBrightnessPosition(int position) { (void)position; }

    // A message box with the Windows flags; returns the button id.
    virtual int showMessageBox(const QString& text, const QString& caption, unsigned flags) {
        return platform::showMessageBox(text, caption, flags);
    }
    // Settings under the console's keys, as TRegTools reads and writes them.
    virtual int readInteger(const QString& key, const QString& name, int def);
    virtual void writeInteger(const QString& key, const QString& name, int value);
};

} // namespace vistrel::console
