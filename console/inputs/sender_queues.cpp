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

// A free slot of `table` for a new place, reused where one was left.
template <typename Slot>
int takeSlot(std::deque<Slot>& table, std::vector<int>& free) {
    if (!free.empty()) {
        const int i = free.back();
        free.pop_back();
        return i;
    }
    table.emplace_back();
    return int(table.size()) - 1;
}

} // namespace

// Links node `self` into a ring of the turns: last in the round, just before
// `turn` (alone when there is no ring yet, and then its turn).
template <typename Node, typename At>
void SenderQueues::linkLast(int self, int& turn, At at) {
    Node& n = at(self);
    if (turn < 0) {
        n.previous = n.next = self;
        turn = self;
        return;
    }
    Node& first = at(turn);
    n.next = turn;
    n.previous = first.previous;
    at(first.previous).next = self;
    first.previous = self;
}

// Unlinks node `self` from its ring; the turn passes to its next.
template <typename Node, typename At>
void SenderQueues::unlink(int self, int& turn, At at) {
    Node& n = at(self);
    const int next = n.next;
    if (next != self) {
        at(n.previous).next = next;
        at(next).previous = n.previous;
    }
    if (turn == self)
        turn = next == self ? -1 : next;
}

bool SenderQueues::pending() const {
    if (m_turn < 0)
        return false;
    // Every sender but the current one has records.
    const Host& h = host(m_turn);
    return h.ports > 1 || m_hostIndex.size() > 1 || place(h.turn).hasRecords();
}

int SenderQueues::push(const DatagramSender& from, const QByteArray& datagram) {
    // A sender whose records were done before its turn ended gives up its
    // place, so that the new datagram's sender has the turn.
    if (!pending())
        leaveIfDone();
    const auto found = m_index.constFind(keyOf(from));
    const int at = found == m_index.cend() ? takePlace(from) : found.value();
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
    // The bounds in all: the largest backlog of the largest address gives
    // way, oldest first. Each step holds less, so the loop ends.
    while ((m_heldDatagrams > MaxHeldDatagrams || m_heldBytes > MaxHeldBytes) && !m_ranks.empty()) {
        const Host& largest = host(std::get<2>(*m_ranks.rbegin()));
        if (dropOldest(std::get<2>(*largest.portRanks.rbegin())))
            ++dropped;
    }
    return dropped;
}

int SenderQueues::takeHost(quint32 address) {
    const int h = takeSlot(m_hosts, m_freeHosts);
    Host& n = host(h);
    n.address = address;
    linkLast<Host>(h, m_turn, [this](int k) -> Host& { return host(k); });
    m_hostIndex.insert(address, h);
    return h;
}

int SenderQueues::takePlace(const DatagramSender& from) {
    const auto found = m_hostIndex.constFind(from.address);
    const int h = found == m_hostIndex.cend() ? takeHost(from.address) : found.value();
    const int i = takeSlot(m_places, m_free);
    Queue& q = place(i);
    q.from = from;
    q.self = i;
    q.host = h;
    Host& owner = host(h);
    linkLast<Queue>(i, owner.turn, [this](int k) -> Queue& { return place(k); });
    ++owner.ports;
    m_index.insert(keyOf(from), i);
    return i;
}

void SenderQueues::leavePlace(int i) {
    Queue& q = place(i);
    const int h = q.host;
    Host& owner = host(h);
    unrank(q);
    m_index.remove(keyOf(q.from));
    unlink<Queue>(i, owner.turn, [this](int k) -> Queue& { return place(k); });
    --owner.ports;
    m_heldDatagrams -= q.waiting.size() + (q.openHeld ? 1 : 0);
    m_heldBytes -= q.waitingBytes + (q.openHeld ? q.openBytes : 0);
    // Its memory goes with it.
    q = Queue{};
    m_free.push_back(i);
    if (owner.ports == 0)
        leaveHost(h);
    else
        reRankHost(h);
}

void SenderQueues::leaveHost(int h) {
    Host& n = host(h);
    m_ranks.erase(n.rank);
    m_hostIndex.remove(n.address);
    unlink<Host>(h, m_turn, [this](int k) -> Host& { return host(k); });
    n = Host{};
    m_freeHosts.push_back(h);
}

void SenderQueues::leaveIfDone() {
    if (m_turn < 0)
        return;
    Queue& q = place(host(m_turn).turn);
    settleOpen(q);
    if (!q.hasRecords())
        leavePlace(q.self);
}

void SenderQueues::reRank(int i) {
    Queue& q = place(i);
    Host& owner = host(q.host);
    unrank(q);
    const qsizetype count = q.waiting.size() + (q.openHeld ? 1 : 0);
    if (count == 0) {
        q.rank = {};
        q.backlog = 0;
        q.oldest = 0;
    } else {
        const qsizetype bytes = q.waitingBytes + (q.openHeld ? q.openBytes : 0);
        q.oldest = q.openHeld ? q.openArrival : q.waiting.front().arrival;
        q.backlog = std::max(count * BytesPerDatagram, bytes);
        q.rank = {q.backlog, -qint64(q.oldest), i};
        owner.portRanks.insert(q.rank);
        owner.oldest.insert(q.oldest);
        owner.backlog += q.backlog;
    }
    reRankHost(q.host);
}

void SenderQueues::unrank(const Queue& q) {
    Host& owner = host(q.host);
    owner.portRanks.erase(q.rank);
    if (q.oldest)
        owner.oldest.erase(q.oldest);
    owner.backlog -= q.backlog;
}

void SenderQueues::reRankHost(int h) {
    Host& n = host(h);
    m_ranks.erase(n.rank);
    if (n.backlog == 0) {
        n.rank = {};
        return;
    }
    n.rank = {n.backlog, -qint64(*n.oldest.begin()), h};
    m_ranks.insert(n.rank);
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
    q.openTurn = m_turns;
    reRank(q.self);
    return true;
}

bool SenderQueues::openNext() {
    Host& h = host(m_turn);
    Queue& q = place(h.turn);
    if (!q.open.atEnd())
        return true;
    // A datagram whose records were taken in this turn (not yet settled),
    // rather than a turn that has just begun.
    const bool ended = q.openHeld;
    settleOpen(q);
    if (ended && h.ports > 1) {
        // The port's datagram is done and other ports of the address wait:
        // the next one's turn, so that what a pool of sockets sent in turn
        // runs in that order. Every port in the turns but the current one
        // has records.
        const int done = h.turn;
        h.turn = q.next;
        if (!q.hasRecords())
            leavePlace(done);
        Queue& next = place(h.turn);
        next.joinedTurn = m_turns;
        return openNext(next);
    }
    return openNext(q);
}

void SenderQueues::advance() {
    if (m_turn < 0)
        return;
    const int h = m_turn;
    Host& owner = host(h);
    const int i = owner.turn;
    Queue& q = place(i);
    settleOpen(q);
    const bool goesOn = !q.open.atEnd() && q.openTurn == m_turns && q.joinedTurn == m_turns;
    ++m_turns;
    if (q.hasRecords()) {
        if (!goesOn)
            owner.turn = q.next;
    } else {
        leavePlace(i); // the address too when it was its last port
    }
    if (m_turn == h)
        m_turn = host(h).next;
}

void SenderQueues::clear() {
    m_places.clear();
    m_free.clear();
    m_index.clear();
    m_hosts.clear();
    m_freeHosts.clear();
    m_hostIndex.clear();
    m_ranks.clear();
    m_turn = -1;
    m_heldDatagrams = 0;
    m_heldBytes = 0;
    ++m_generation;
}

} // namespace vistrel::console
