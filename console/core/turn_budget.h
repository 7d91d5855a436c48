#pragma once
// What one turn of the event loop may spend on received records: so many
// records, so many bytes of them and so much time. A flood then cannot hold
// the GUI thread (its timers, the sender, the close on SIGTERM) for longer
// than one budget, even inside one large datagram.

#include <QtGlobal>
#include <chrono>
#include <limits>

namespace vistrel::console {

class TurnBudget {
public:
    using Clock = std::chrono::steady_clock;

    TurnBudget(int records, qint64 bytes, Clock::duration time)
        : m_records(records), m_bytes(bytes), m_end(Clock::now() + time) {}

    // No bound at all (one call evaluates a whole datagram).
    static TurnBudget unlimited() {
        return TurnBudget(std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(),
                          std::chrono::hours(24 * 365));
    }

    // One record of that many bytes (characters) is done.
    void spend(qint64 bytes) {
        --m_records;
        m_bytes -= bytes;
    }
    // The records or the bytes are used up, or the time is over. A fresh
    // budget always lets one record through, however large.
    bool spent() const { return m_records <= 0 || m_bytes <= 0 || Clock::now() >= m_end; }

private:
    int m_records;
    qint64 m_bytes;
    Clock::time_point m_end;
};

} // namespace vistrel::console
