#pragma once
// The network-display datagrams waiting to be evaluated, one queue per
// sender (address and port), served in turn: each sender's records keep
// their order, and a sender's datagram waits only for the few records that
// each other sender gets per turn, never for all that another has queued.
//
// The queues are bounded: a sender with more than MaxDatagrams datagrams
// or MaxBytes bytes waiting loses its oldest waiting datagram. The newest
// is kept because it is what the display should show (the latest running
// time, the latest results); what is dropped is what a faster sender has
// already overtaken. A sender beyond MaxSenders with records waiting loses
// its datagram: the senders already served keep their turns.

#include "console/core/datagram_sender.h"
#include "console/inputs/datagram_records.h"

#include <QByteArray>
#include <deque>
#include <vector>

namespace vistrel::console {

class SenderQueues {
public:
    static constexpr int MaxSenders = 32;
    static constexpr qsizetype MaxDatagrams = 1024;
    static constexpr qsizetype MaxBytes = 256 * 1024;

    struct Queue {
        DatagramSender from;
        // Datagrams not yet opened, oldest first, and their bytes.
        std::deque<QByteArray> waiting;
        qsizetype waitingBytes = 0;
        // The datagram whose records are being evaluated.
        DatagramRecords open;
    };

    SenderQueues();

    // Queues the datagram behind the sender's earlier ones; the number of
    // datagrams this dropped (the sender's oldest, or this one).
    int push(const DatagramSender& from, const QByteArray& datagram);

    // Some sender has records left.
    bool pending() const { return !m_queues.empty(); }
    // The queue whose turn it is; pending() must be true.
    Queue& current() { return m_queues[m_turn]; }
    // Opens q's next waiting datagram when its open one has no records left;
    // false when q has none left at all.
    static bool openNext(Queue& q);
    // The turn goes to the next sender; a sender with nothing left is
    // forgotten.
    void advance();
    // Forgets every datagram.
    void clear();
    // Changes with every clear(): records taken before it are void.
    quint64 generation() const { return m_generation; }
    int senders() const { return int(m_queues.size()); }

private:
    // In their turns' order; m_turn is the one whose turn it is.
    std::vector<Queue> m_queues;
    size_t m_turn = 0;
    quint64 m_generation = 0;
};

} // namespace vistrel::console
