#include "console/inputs/sender_queues.h"

#include <algorithm>
#include <utility>

namespace vistrel::console {

namespace {

quint64 keyOf(const DatagramSender& from) {
    return quint64(from.address) << 16 | from.port;
}

// A datagram counts as at least this many bytes in a backlog, so that a
// flood of tiny datagrams ranks by its count.
constexpr qsizetype BytesPerDatagram = SenderQueues::MaxBytes / SenderQueues::MaxDatagrams;

} // namespace

int SenderQueues::push(const DatagramSender& from, const QByteArray& datagram) {
    const bool wasPending = pending();
    const quint64 key = keyOf(from);
    const auto found = m_index.constFind(key);
    const int at = found == m_index.cend() ? takePlace(from) : found.value();
    if (!wasPending)
        m_turn = at;
    Queue& q = place(at);
    q.waiting.push_back({datagram, ++m_arrivals});
    q.waitingBytes += datagram.size();
    ++m_heldDatagrams;
    m_heldBytes += datagram.size();
    int dropped = 0;
    // The sender's own bounds count what waits, not what is being evaluated.
    while (q.waiting.size() > MaxDatagrams || q.waitingBytes > MaxBytes) {
        dropFirstWaiting(q);
        ++dropped;
    }
    reRank(at);
    // The bounds in all: the largest backlog gives way, oldest first. Each
    // step holds less, so the loop ends.
    while ((m_heldDatagrams > MaxHeldDatagrams || m_heldBytes > MaxHeldBytes) && !m_ranks.empty()) {
        if (dropOldest(std::get<2>(*m_ranks.rbegin())))
            ++dropped;
    }
    return dropped;
}

int SenderQueues::takePlace(const DatagramSender& from) {
    int i;
    if (!m_free.empty()) {
        i = m_free.back();
        m_free.pop_back();
    } else {
        i = int(m_places.size());
        m_places.emplace_back();
    }
    Queue& q = place(i);
    q.from = from;
    q.self = i;
    // Last in the round: just before the place whose turn it is.
    if (m_turn < 0) {
        q.previous = q.next = i;
    } else {
        Queue& turn = place(m_turn);
        q.next = m_turn;
        q.previous = turn.previous;
        place(turn.previous).next = i;
        turn.previous = i;
    }
    m_index.insert(keyOf(from), i);
    return i;
}

void SenderQueues::leavePlace(int i) {
    Queue& q = place(i);
    m_ranks.erase(q.rank);
    m_index.remove(keyOf(q.from));
    const int next = q.next;
    if (next != i) {
        place(q.previous).next = next;
        place(next).previous = q.previous;
    }
    if (m_turn == i)
        m_turn = next == i ? -1 : next;
    m_heldDatagrams -= q.waiting.size() + (q.openHeld ? 1 : 0);
    m_heldBytes -= q.waitingBytes + (q.openHeld ? q.openBytes : 0);
    // Its memory goes with it.
    q = Queue{};
    m_free.push_back(i);
}

void SenderQueues::reRank(int i) {
    Queue& q = place(i);
    m_ranks.erase(q.rank);
    const qsizetype count = q.waiting.size() + (q.openHeld ? 1 : 0);
    if (count == 0) {
        q.rank = {};
        return;
    }
    const qsizetype bytes = q.waitingBytes + (q.openHeld ? q.openBytes : 0);
    const quint64 oldest = q.openHeld ? q.openArrival : q.waiting.front().arrival;
    q.rank = {std::max(count * BytesPerDatagram, bytes), -qint64(oldest), i};
    m_ranks.insert(q.rank);
}

bool SenderQueues::dropOldest(int i) {
    Queue& q = place(i);
    bool dropped = false;
    if (q.openHeld) {
        // One whose records are done is only no longer counted.
        dropped = !q.open.atEnd();
        q.open.clear();
        releaseOpen(q);
    } else if (!q.waiting.empty()) {
        dropFirstWaiting(q);
        dropped = true;
    }
    if (q.hasRecords())
        reRank(i);
    else
        leavePlace(i);
    return dropped;
}

void SenderQueues::dropFirstWaiting(Queue& q) {
    const qsizetype bytes = q.waiting.front().data.size();
    q.waitingBytes -= bytes;
    m_heldBytes -= bytes;
    --m_heldDatagrams;
    q.waiting.pop_front();
}

void SenderQueues::releaseOpen(Queue& q) {
    q.openHeld = false;
    --m_heldDatagrams;
    m_heldBytes -= q.openBytes;
    q.openBytes = 0;
}

void SenderQueues::settleOpen(Queue& q) {
    if (!q.openHeld || !q.open.atEnd())
        return;
    releaseOpen(q);
    reRank(q.self);
}

bool SenderQueues::openNext(Queue& q) {
    if (!q.open.atEnd())
        return true;
    settleOpen(q);
    if (q.waiting.empty())
        return false;
    Waiting next = std::move(q.waiting.front());
    q.waiting.pop_front();
    q.waitingBytes -= next.data.size();
    q.open = DatagramRecords(next.data);
    q.openHeld = true;
    q.openBytes = next.data.size();
    q.openArrival = next.arrival;
    reRank(q.self);
    return true;
}

void SenderQueues::advance() {
    // Places whose records are done are left on the way, the current one
    // first; every other place in the turns has records.
    for (size_t guard = 0; m_turn >= 0 && guard <= m_places.size(); ++guard) {
        const int i = m_turn;
        Queue& q = place(i);
        settleOpen(q);
        if (!q.hasRecords()) {
            leavePlace(i);
            continue;
        }
        if (guard > 0)
            return;
        m_turn = q.next;
    }
}

void SenderQueues::clear() {
    m_places.clear();
    m_free.clear();
    m_index.clear();
    m_ranks.clear();
    m_turn = -1;
    m_heldDatagrams = 0;
    m_heldBytes = 0;
    ++m_generation;
}

} // namespace vistrel::console
