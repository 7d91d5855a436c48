#pragma once
// EvaluateConsolePacket: one complete packet of the multisport console,
// dispatched by its type byte. The dispatcher shows the packet's bytes on
// the type's Debug label, logs the types that are only logged and the
// unknown ones, drops a packet shorter than its type needs, and hands the
// rest to the code installed for the type. Exceptions of that code pass to
// the caller (the framer catches them).

#include "console/inputs/input_host.h"
#include "console/inputs/mbx_packet.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vistrel::console {

class ConsolePacketDispatcher {
public:
    using Handler = std::function<void(const MbxPacket& packet)>;

    enum class Kind {
        Unknown, // logged as undocumented while the Debug tab is shown
        Ignored, // nothing at all
        Logged,  // a Debug line and the hex, nothing else
        Work,    // the type's own code
    };
    // When a working type shows its hex.
    enum class ShowHex { None, Before, After, ByHandler };

    struct TypeEntry {
        Kind kind = Kind::Unknown;
        std::optional<DebugLabel> label;
        ShowHex show = ShowHex::None;
        // The smallest length byte L whose packet holds every byte the type reads.
        int minimumL = 2;
        const char* logLine = nullptr;
    };
    static TypeEntry typeEntry(unsigned char type);

    explicit ConsolePacketDispatcher(InputHost& host) : m_host(host) {}

    // The packet's bytes and their count (L+1 for a whole packet; the framer
    // hands at most 64).
    void EvaluateConsolePacket(const unsigned char* packet, int length);

    // Installs the code of a working type; false (and nothing installed) for
    // any other type.
    bool setHandler(unsigned char type, Handler handler);
    bool hasHandler(unsigned char type) const { return bool(m_handlers[type]); }

    // The hex text of bytes 1..L on a Debug label, while the tab is shown
    // (for the types whose code decides when).
    void showPacket(DebugLabel label, const MbxPacket& packet) const;
    // "0x0D 0x16 0x0C ..." of bytes 1..L.
    static QString packetHex(const MbxPacket& packet);

private:
    void logUnknown(const MbxPacket& packet) const;
    void logTooShort(const MbxPacket& packet, const TypeEntry& entry) const;

    InputHost& m_host;
    std::array<Handler, 256> m_handlers{};
};

} // namespace vistrel::console
