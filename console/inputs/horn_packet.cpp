/*
 * Handles packet 0x1F while no horn sounds. Horns with a non-zero duration byte (bytes 3..5) each
 * start the player with their configured wave file, one after another.
 */
#include "console/inputs/horn_packet.h"

#include "console/core/settings_table.h"

namespace vistrel::console {

namespace {

struct Horn {
    const char* setting;
    const char* defaultFile;
};

constexpr Horn Horns[3] = {
    {"Sound file for Horn 24", "660Hz.wav"},
    {"Sound file for Horn Game", "440Hz.wav"},
    {"Sound file for Horn manual", "horn.wav"},
};

} // namespace

void HornPacket::evaluate(const MbxPacket& p) {
    if (m_player.sounding())
        return;
    const QString files = settingsKeyPath(SettingsKey::Files);
    for (int h = 0; h < 3; ++h) {
        const int duration = p[3 + h];
        if (duration == 0)
            continue;
        const QString file = m_game.readString(files, QString::fromLatin1(Horns[h].setting),
                                               QString::fromLatin1(Horns[h].defaultFile));
        // The pulse form needs the horn's three bytes.
        const int first = 6 + 3 * h;
        // The old form is used when the packet is short, when "Horn uses old protocol" is non-zero
        // (it defaults to 1), or when the horn's third byte is missing. Horn 3 needs byte 14.
        const bool oldForm = p.length() < 12 ||
                             m_input.readInteger(files, QStringLiteral("Horn uses old protocol"), 1) != 0 ||
                             !p.has(first + 2);
        if (oldForm) {
            // The old form is one pulse of duration × 100 ms, so a duration of 5 gives 500 ms.
            m_player.start(file, 1, duration * 100, m_player.pauseInterval());
            continue;
        }
        const int count = p[first];
        const int pulse = p[first + 1];
        const int pause = p[first + 2];
        // One byte below 10 puts both into 10 ms steps: pulse 15 with pause 12 gives 600/300 ms,
        // but with pause 5 it gives 150/50 ms.
        const bool tenMs = pulse < 10 || pause < 10;
        m_player.start(file, count, pulseLength(pulse, tenMs), pulseLength(pause, tenMs));
    }
}

} // namespace vistrel::console
