#include "console/inputs/sender_queues.h"

#include <algorithm>
#include <utility>

namespace vistrel::console {

namespace {

quint64 keyOf(const DatagramSender& from) {
    return quint64(from.address) << 16 | from.port;
}

bool flooding(const SenderQueues::Queue& q) {
    return qsizetype(q.waiting.size()) > SenderQueues::FloodDatagrams || q.waitingBytes > SenderQueues::FloodBytes;
}

// A backlog's share of its bounds, in bytes: its datagrams count as if each
// were of the average size that fills both bounds at once.
qsizetype backlog(const SenderQueues::Queue& q) {
    constexpr qsizetype perDatagram = SenderQueues::MaxBytes / SenderQueues::MaxDatagrams;
    return std::max(qsizetype(q.waiting.size()) * perDatagram, q.waitingBytes);
}

// How long a refusal holds without a new look at the places: a silent
// sender's place comes free at the latest this much later than it could.
constexpr std::chrono::milliseconds NoRoomHold{10};

} // namespace

SenderQueues::SenderQueues() {
    m_places.reserve(MaxSenders);
    m_keys.reserve(MaxSenders);
}

int SenderQueues::push(const DatagramSender& from, const QByteArray& datagram, Clock::time_point now) {
    const quint64 key = keyOf(from);
    const bool wasPending = pending();
    int dropped = 0;
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    size_t at = size_t(found - m_keys.begin());
    if (found == m_keys.end()) {
        if (m_places.size() < size_t(MaxSenders)) {
            m_places.emplace_back();
            m_keys.push_back(key);
        } else {
            if (now < m_noRoomUntil)
                return 1;
            const int room = makeRoom(now, &dropped);
            if (room < 0) {
                m_noRoomUntil = now + NoRoomHold;
                return 1;
            }
            at = size_t(room);
            m_places[at] = Queue{};
            m_keys[at] = key;
        }
        m_places[at].from = from;
    }
    Queue& q = m_places[at];
    q.heard = now;
    const bool wasFlooding = flooding(q);
    q.waiting.push_back(datagram);
    q.waitingBytes += datagram.size();
    while (q.waiting.size() > size_t(MaxDatagrams) || q.waitingBytes > MaxBytes) {
        q.waitingBytes -= q.waiting.front().size();
        q.waiting.pop_front();
        ++dropped;
    }
    // A new flood's backlog: a place can be given again.
    if (!wasFlooding && flooding(q))
        m_noRoomUntil = {};
    // Nothing else waits: this sender's turn is the next.
    if (!wasPending)
        m_turn = at;
    return dropped;
}

int SenderQueues::makeRoom(Clock::time_point now, int* dropped) {
    int silent = -1;
    int fullest = -1;
    qsizetype largest = 0;
    for (size_t i = 0; i < m_places.size(); ++i) {
        const Queue& q = m_places[i];
        if (!q.hasRecords()) {
            if (now - q.heard > KeepPlace && (silent < 0 || q.heard < m_places[size_t(silent)].heard))
                silent = int(i);
        } else if (flooding(q) && backlog(q) > largest) {
            fullest = int(i);
            largest = backlog(q);
        }
    }
    if (silent >= 0)
        return silent;
    if (fullest >= 0) {
        const Queue& q = m_places[size_t(fullest)];
        *dropped += int(q.waiting.size()) + (q.open.atEnd() ? 0 : 1);
    }
    return fullest;
}

bool SenderQueues::openNext(Queue& q) {
    if (!q.open.atEnd())
        return true;
    if (q.waiting.empty())
        return false;
    QByteArray datagram = std::move(q.waiting.front());
    q.waiting.pop_front();
    q.waitingBytes -= datagram.size();
    q.open = DatagramRecords(datagram);
    return true;
}

void SenderQueues::advance() {
    const size_t n = m_places.size();
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = (m_turn + step) % n;
        if (m_places[i].hasRecords()) {
            m_turn = i;
            return;
        }
    }
}

void SenderQueues::clear() {
    m_places.clear();
    m_keys.clear();
    m_turn = 0;
    m_noRoomUntil = {};
    ++m_generation;
}

} // namespace vistrel::console
