#pragma once
// The network-display datagrams waiting to be evaluated, one queue per
// sender (address and port), served in turn: each sender's records keep
// their order, and a sender's datagram waits only for the few records that
// each other sender gets per turn, never for all that another has queued.
//
// A sender has a place in the turns only while it has records waiting: a
// new sender, a timing program that sends a record now and then, or one
// that sends each record from a new socket (a new source port each time)
// takes a place with its datagram and gives it up when its records are
// done. No datagram is refused for want of a place.
//
// What waits is bounded per sender (MaxDatagrams, MaxBytes) and in all
// (MaxHeldDatagrams, MaxHeldBytes, the datagram being evaluated of each
// sender included). Beyond a bound, what gives way is the oldest datagram of
// the sender with the largest backlog (among equal backlogs, the one whose
// oldest datagram came first): a sender that floods loses its own oldest
// datagrams, never a datagram of a sender with a smaller backlog, so a
// timing program's few records are not lost to another program's flood,
// not even to one from another port of the same host. The newest are kept
// because they are what the display should show (the latest running time,
// the latest results).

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
        // The place's own index, and its neighbours in the turns.
        int self = -1;
        int previous = -1;
        int next = -1;
        // The key under which the place is ranked by its backlog.
        std::tuple<qsizetype, qint64, int> rank{};
    };

    SenderQueues() = default;

    // Queues the datagram behind the sender's earlier ones; the number of
    // datagrams this dropped to keep within the bounds.
    int push(const DatagramSender& from, const QByteArray& datagram);

    // Some sender has records left.
    bool pending() const { return m_turn >= 0 && place(m_turn).hasRecords(); }
    // The queue whose turn it is; pending() must be true. The reference
    // stays valid until the turn ends (advance()).
    Queue& current() { return place(m_turn); }
    // Opens q's next waiting datagram when its open one has no records left;
    // false when q has none left at all.
    bool openNext(Queue& q);
    // Ends the current sender's turn: the turn goes to the next sender with
    // records left, and a sender with none left gives up its place.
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
    Queue& place(int i) { return m_places[size_t(i)]; }
    const Queue& place(int i) const { return m_places[size_t(i)]; }
    int takePlace(const DatagramSender& from);
    void leavePlace(int i);
    // Re-ranks place i after its backlog changed.
    void reRank(int i);
    // Drops the oldest datagram of place i; false when it held none.
    bool dropOldest(int i);
    // Drops q's oldest waiting datagram (there is one); q is not re-ranked.
    void dropFirstWaiting(Queue& q);
    // Stops counting q's open datagram (held); q is not re-ranked.
    void releaseOpen(Queue& q);
    // Stops counting q's open datagram once its records are done.
    void settleOpen(Queue& q);

    // The places, reused once left; a deque, so that a reference to a place
    // stays valid while others are added.
    std::deque<Queue> m_places;
    std::vector<int> m_free;
    QHash<quint64, int> m_index;
    // The places by backlog (largest last).
    std::set<std::tuple<qsizetype, qint64, int>> m_ranks;
    // The place whose turn it is, -1 for none; the places with records are
    // linked in the order of their turns, a new sender last in the round.
    int m_turn = -1;
    qsizetype m_heldDatagrams = 0;
    qsizetype m_heldBytes = 0;
    quint64 m_arrivals = 0;
    quint64 m_generation = 0;
};

} // namespace vistrel::console
