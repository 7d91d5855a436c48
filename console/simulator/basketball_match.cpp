/*
 * Generates a scripted basketball match as timed console packets. basketballMatch steps through
 * every tenth of game time and keeps two Team tallies: a basket every 63 tenths, a foul every 97
 * tenths, and a 24-second shot clock. At each step it appends the main packet from mainPacket;
 * fouls add personalFouls and lastFoul packets, and the end adds the horn. Every packet is framed
 * by mbx::consolePacket with its type byte.
 */
#include "console/simulator/basketball_match.h"

#include "console/inputs/mbx_frames.h"

#include <algorithm>
#include <array>

namespace vistrel::console::simulator {

namespace {

// Milliseconds per tenth, turning a step index into a frame time.
constexpr int TenthMs = 100;

struct Team {
    int score = 0;
    int teamFouls = 0;
    // Index 0 is unused, so a player number indexes the array directly.
    std::array<int, 17> playerFouls{}; // players 1..16
};

QByteArray mainPacket(int tenthsLeft, bool running, int shotClock, const Team& home, const Team& guest,
                      bool homeBall, int period) {
    const int seconds = tenthsLeft / 10;
    const int tenth = tenthsLeft % 10;
    unsigned char byte3 = static_cast<unsigned char>(seconds / 60);
    unsigned char byte4 = static_cast<unsigned char>(seconds % 60);
    unsigned char byte5 = 0x01; // colon
    // Example: 425 tenths left gives seconds 42 and tenth 5. The bytes become 0 and 42, and a
    // stopped clock gets byte5 = 0x01 | 0x04 | 0x50 = 0x55.
    if (seconds < 60) {
        // The last minute in seconds and tenths.
        byte3 = 0;
        byte4 = static_cast<unsigned char>(seconds);
        byte5 |= 0x04;
    }
    if (running)
        byte5 |= 0x08;
    // The tenth, 0 to 9, sits in the upper nibble.
    byte5 |= static_cast<unsigned char>(tenth << 4);
    const char payload[] = {
        static_cast<char>(byte3),
        static_cast<char>(byte4),
        static_cast<char>(byte5),
        static_cast<char>(shotClock),
        0, // no timeout, action time shown
        static_cast<char>(std::min(home.score, 255)),
        static_cast<char>(std::min(guest.score, 255)),
        static_cast<char>(period),
        static_cast<char>(homeBall ? 0x80 : 0x08),
        static_cast<char>(home.teamFouls),
        static_cast<char>(guest.teamFouls),
    };
    return mbx::consolePacket(0x16, QByteArrayView(payload, sizeof payload));
}

QByteArray personalFouls(const Team& home, const Team& guest) {
    char payload[16];
    // Each byte packs the home player's fouls in the high nibble and the guest's in the low one,
    // each capped at 15; home 2 and guest 1 give 0x21.
    for (int k = 1; k <= 16; ++k)
        payload[k - 1] = static_cast<char>((std::min(home.playerFouls[size_t(k)], 15) << 4) |
                                           std::min(guest.playerFouls[size_t(k)], 15));
    return mbx::consolePacket(0x02, QByteArrayView(payload, sizeof payload));
}

QByteArray lastFoul(const Team& home, const Team& guest, int player, int fouls) {
    const char payload[] = {static_cast<char>(home.teamFouls), static_cast<char>(guest.teamFouls),
                            static_cast<char>(player), static_cast<char>(fouls)};
    return mbx::consolePacket(0x0D, QByteArrayView(payload, sizeof payload));
}

} // namespace

std::vector<TimedFrame> basketballMatch(int seconds) {
    // Lengths outside the range are held to it rather than refused.
    seconds = std::clamp(seconds, 10, 3600);
    const int tenths = seconds * 10;
    std::vector<TimedFrame> frames;
    Team home;
    Team guest;
    bool homeBall = true;
    int shotStart = 0; // tenth at which the shot clock last started
    const int period = 1;

    // A basket every 6.3 s of play, a foul every 9.7 s, in a fixed pattern.
    const int points[] = {2, 3, 2, 1, 2, 2, 3};
    int baskets = 0;
    int fouls = 0;
    // t runs to tenths inclusive, so the last step has left == 0 and carries the stopped clock and
    // the horn.
    for (int t = 0; t <= tenths; ++t) {
        const int ms = t * TenthMs;
        const int left = tenths - t;
        const bool running = left > 0;
        // t > 0 means no basket at tip-off, and running excludes the final step; baskets fall at t
        // = 63, 126, and so on.
        if (running && t > 0 && t % 63 == 0) {
            Team& scorer = homeBall ? home : guest;
            // The points cycle through the seven values: 2, 3, 2, 1, 2, 2, 3, then 2 again.
            scorer.score += points[baskets++ % 7];
            frames.push_back({ms, {}, QStringLiteral("GOAL %1 %2:%3").arg(homeBall ? "HOME" : "GUEST")
                                          .arg(home.score).arg(guest.score)});
            homeBall = !homeBall;
            shotStart = t;
        }
        // Checked after the basket, so at a tenth divisible by both 63 and 97 the foul is charged
        // to the side that has just become the defender.
        if (running && t > 0 && t % 97 == 0) {
            // The defending side fouls.
            Team& fouling = homeBall ? guest : home;
            // Fouls 0, 1, 2, 3 give players 4, 9, 14, 7, always within 4 to 15.
            const int player = 4 + (fouls * 5) % 12;
            ++fouls;
            ++fouling.teamFouls;
            const int count = ++fouling.playerFouls[size_t(player)];
            frames.push_back({ms, personalFouls(home, guest),
                              QStringLiteral("FOUL %1 PLAYER %2").arg(homeBall ? "GUEST" : "HOME").arg(player)});
            frames.push_back({ms, lastFoul(home, guest, player, count), {}});
        }
        // Example: 35 tenths after the start gives 24 - 3 = 21. The clock reaches 0 240 tenths
        // after the start, when the ball turns over.
        int shotClock = 24 - (t - shotStart) / 10;
        if (shotClock <= 0) {
            // Shot clock violation: the ball changes sides.
            homeBall = !homeBall;
            shotStart = t;
            shotClock = 24;
        }
        frames.push_back({ms, mainPacket(left, running, shotClock, home, guest, homeBall, period), {}});
        if (!running) {
            // The game horn, 2 s.
            const char horn[] = {0, 20, 0};
            frames.push_back({ms, mbx::consolePacket(0x1F, QByteArrayView(horn, sizeof horn)),
                              QStringLiteral("END %1:%2").arg(home.score).arg(guest.score)});
        }
    }
    // The stopped clock a little longer, as a console keeps sending.
    for (int i = 1; i <= 10; ++i)
        frames.push_back({tenths * TenthMs + i * TenthMs, mainPacket(0, false, 24, home, guest, homeBall, period), {}});
    return frames;
}

} // namespace vistrel::console::simulator
