/*
 * Holds the Debug tab's label names and captions, looked up by DebugLabel. It also gives the
 * default integer settings access through TRegTools.
 */
#include "console/inputs/input_host.h"

#include "common/regtools.h"

#include <array>

namespace vistrel::console {

namespace {

struct LabelText {
    const char* name;
    const char* caption;
};

// Entries must follow DebugLabel's order, since the lookup uses the enum value as the index.
constexpr std::array<LabelText, DebugLabelCount> LabelTexts = {{
    {"Packet02L", "Packet 0x02"},
    {"Packet0AL", "Packet 0x0A"},
    {"Packet0DL", "Packet 0x0D"},
    {"Packet14L", "Packet 0x14"},
    {"Packet15L", "Packet 0x15"},
    {"Packet16L", "Packet 0x16"},
    {"Packet17L", "Packet 0x17"},
    {"Packet18L", "Packet 0x18"},
    {"Packet19L", "Packet 0x19"},
    {"Packet1AL", "Packet 0x1A"},
    {"Packet1BL", "Packet 0x1B"},
    {"Packet1DL", "Packet 0x1D"},
    {"Packet1FL", "Packet 0x1F"},
    {"Packet21L", "Packet 0x21"},
    {"Packet22L", "Packet 0x22"},
    {"Packet28L", "Packet 0x28"},
    {"Packet2BL", "Packet 0x2B"},
    {"Packet30L", "Packet 0x30"},
    {"Packet44L", "Packet 0x44"},
    {"PacketUnKnownL", "Packet Unknown"},
}};

} // namespace

QString debugLabelName(DebugLabel label) {
    return QString::fromLatin1(LabelTexts[static_cast<size_t>(label)].name);
}

QString debugLabelCaption(DebugLabel label) {
    return QString::fromLatin1(LabelTexts[static_cast<size_t>(label)].caption);
}

// Each read or write opens its own TRegTools.
int InputHost::readInteger(const QString& key, const QString& name, int def) {
    return TRegTools().ReadInteger(key, name, def);
}

void InputHost::writeInteger(const QString& key, const QString& name, int value) {
    TRegTools().WriteInteger(key, name, value);
}

} // namespace vistrel::console
