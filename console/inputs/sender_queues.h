#pragma once
// The network-display datagrams waiting to be evaluated, one queue per
// sender (address and port), kept apart by address first: the turns go
// round the addresses with records, and within an address round its ports.
// Each sender's records keep their order, and a record waits only for a
// few records of each other address, never for all that another has
// queued, nor for as many turns as another host has source ports: a flood
// that sends every datagram from a new port is one address among the
// others.
//
// An address's turn is up to a few records (the reader's count); within it
// a port's turn ends with a datagram's last record while other ports of the
// address wait, so that records a program sends from a pool of sockets in
// turn come in the order sent. One socket's records run on across its
// datagrams.
//
// A sender has a place in the turns only while it has records waiting: a
// new sender, a timing program that sends a record now and then, or one
// that sends each record from a new socket takes a place with its datagram
// and gives it up when its records are done. No datagram is refused for
// want of a place.
//
// What waits is bounded per sender (MaxDatagrams, MaxBytes) and in all
// (MaxHeldDatagrams, MaxHeldBytes, the datagram being evaluated of each
// sender included). Beyond a bound, what gives way is the oldest datagram
// of the port with the largest backlog within the address with the largest
// backlog (an address's backlog is the sum of its ports'; among equal
// backlogs, the one whose oldest datagram came first). An address that
// floods, by one port or by many, loses its own datagrams, never one of an
// address with a smaller backlog; within an address, a port that floods
// loses its own. The newest are kept because they are what the display
// should show (the latest running time, the latest results).

#include "console/core/datagram_sender.h"
#include "console/inputs/datagram_records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <deque>
#include <set>
#include <tuple>
#include <vector>

namespace vistrel::console {

class SenderQueues {
public:
    // Per sender.
    static constexpr qsizetype MaxDatagrams = 1024;
    static constexpr qsizetype MaxBytes = 256 * 1024;
    // In all: as much as 64 senders' full queues.
    static constexpr qsizetype MaxHeldDatagrams = 64 * MaxDatagrams;
    static constexpr qsizetype MaxHeldBytes = 64 * MaxBytes;

    struct Waiting {
        QByteArray data;
        // The order in which the datagrams of all senders came.
        quint64 arrival = 0;
    };

    // A backlog's rank: its size, then the earlier oldest datagram first
    // (negated, so that the largest rank gives way), then the place.
    using Rank = std::tuple<qsizetype, qint64, int>;

    struct Queue {
        DatagramSender from;
        // Datagrams not yet opened, oldest first, and their bytes.
        QList<Waiting> waiting;
        qsizetype waitingBytes = 0;
        // The datagram whose records are being evaluated.
        DatagramRecords open;

        bool hasRecords() const { return !open.atEnd() || !waiting.empty(); }

    private:
        friend class SenderQueues;
        // The open datagram as counted in the bounds: until the queue is
        // next looked at after its records are done.
        bool openHeld = false;
        qsizetype openBytes = 0;
        quint64 openArrival = 0;
        // The address turn in which the open datagram was opened, and the
        // last in which the port's turn began after another port's.
        quint64 openTurn = 0;
        quint64 joinedTurn = 0;
        // The place's own index, its address's, and its neighbours in the
        // turns of the address's ports.
        int self = -1;
        int host = -1;
        int previous = -1;
        int next = -1;
        // Its rank among the address's ports, and its backlog and oldest
        // arrival as counted in the address's (0: none).
        Rank rank{};
        qsizetype backlog = 0;
        quint64 oldest = 0;
    };

    SenderQueues() = default;

    // Queues the datagram behind the sender's earlier ones; the number of
    // datagrams this dropped to keep within the bounds.
    int push(const DatagramSender& from, const QByteArray& datagram);

    // Some sender has records left.
    bool pending() const;
    // The queue whose turn it is; pending() must be true. The reference
    // stays valid until that sender's turn ends (openNext() or advance()).
    Queue& current() { return place(host(m_turn).turn); }
    // Opens the next datagram of the address whose turn it is once the
    // current one's records are done: the same sender's, or, while other
    // ports of the address have records, the next port's (its turn begins:
    // current() changes). False when the address has none left.
    bool openNext();
    // Opens q's next waiting datagram when its open one has no records left;
    // false when q has none left at all.
    bool openNext(Queue& q);
    // Ends the current address's turn: the turn goes to the next address
    // with records left and, within this one, to its next port, unless the
    // current port's turn began after another port's in this turn and is
    // amid a datagram begun in it: it goes on with it first in the address's
    // next turn, so that a datagram of up to a turn's records is not cut by
    // another port's. A sender with no records left gives up its place.
    void advance();
    // Forgets every datagram and every place.
    void clear();
    // Changes with every clear(): records taken before it are void.
    quint64 generation() const { return m_generation; }
    // The places held: senders with records left.
    int senders() const { return int(m_index.size()); }
    // The datagrams and bytes held in all.
    qsizetype heldDatagrams() const { return m_heldDatagrams; }
    qsizetype heldBytes() const { return m_heldBytes; }

private:
    // The senders of one address.
    struct Host {
        quint32 address = 0;
        // Its ports with records, and the one whose turn it is.
        int ports = 0;
        int turn = -1;
        // Its neighbours in the turns.
        int previous = -1;
        int next = -1;
        // Its ports by backlog (largest last), their oldest arrivals, and
        // the sum of their backlogs.
        std::set<Rank> portRanks;
        std::set<quint64> oldest;
        qsizetype backlog = 0;
        Rank rank{};
    };

    Queue& place(int i) { return m_places[size_t(i)]; }
    const Queue& place(int i) const { return m_places[size_t(i)]; }
    Host& host(int h) { return m_hosts[size_t(h)]; }
    const Host& host(int h) const { return m_hosts[size_t(h)]; }
    // Links node `self` into a ring of the turns, last in the round; and
    // unlinks it, the turn passing to its next.
    template <typename Node, typename At>
    static void linkLast(int self, int& turn, At at);
    template <typename Node, typename At>
    static void unlink(int self, int& turn, At at);
    int takePlace(const DatagramSender& from);
    int takeHost(quint32 address);
    void leavePlace(int i);
    void leaveHost(int h);
    // The current sender, its records done before any other sender's turn,
    // gives up its place.
    void leaveIfDone();
    // Re-ranks place i, and its address, after its backlog changed.
    void reRank(int i);
    // Takes q's rank and backlog out of its address's (not re-ranked).
    void unrank(const Queue& q);
    void reRankHost(int h);
    // Drops the oldest datagram of place i; false when it held none.
    bool dropOldest(int i);
    // Drops q's oldest waiting datagram (there is one); q is not re-ranked.
    void dropFirstWaiting(Queue& q);
    // Stops counting q's open datagram (held); q is not re-ranked.
    void releaseOpen(Queue& q);
    // Stops counting q's open datagram once its records are done.
    void settleOpen(Queue& q);

    // The places, reused once left; deques, so that a reference to a place
    // stays valid while others are added.
    std::deque<Queue> m_places;
    std::vector<int> m_free;
    QHash<quint64, int> m_index;
    std::deque<Host> m_hosts;
    std::vector<int> m_freeHosts;
    QHash<quint32, int> m_hostIndex;
    // The addresses by backlog (largest last).
    std::set<Rank> m_ranks;
    // The address whose turn it is, -1 for none; the addresses with records
    // are linked in the order of their turns, a new one last in the round,
    // and so are the ports of each.
    int m_turn = -1;
    qsizetype m_heldDatagrams = 0;
    qsizetype m_heldBytes = 0;
    quint64 m_arrivals = 0;
    // Counts the addresses' turns.
    quint64 m_turns = 1;
    quint64 m_generation = 0;
};

} // namespace vistrel::console
