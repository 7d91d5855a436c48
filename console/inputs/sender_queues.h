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
// already overtaken.
//
// Up to MaxSenders senders have a place in the turns. A sender keeps its
// place when its records are done, for as long as it sends again within
// KeepPlace: a timing program that sends a record now and then keeps its
// turn however many others flood the port, instead of asking for a place
// anew with every record. When every place is held, another sender's
// datagram takes the place of a sender silent for longer than KeepPlace
// with nothing waiting; failing that, the place of the sender with the
// largest backlog, when that backlog is a flood's (more than
// FloodDatagrams datagrams or FloodBytes bytes waiting), whose datagrams
// are dropped; failing that, the datagram is dropped. A sender that sends
// steadily never has such a backlog, so what gives way is a flooder's.
// Memory stays within MaxSenders full queues; the work per datagram within
// a look at the MaxSenders places.

#include "console/core/datagram_sender.h"
#include "console/inputs/datagram_records.h"

#include <QByteArray>
#include <chrono>
#include <deque>
#include <vector>

namespace vistrel::console {

class SenderQueues {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int MaxSenders = 64;
    static constexpr qsizetype MaxDatagrams = 1024;
    static constexpr qsizetype MaxBytes = 256 * 1024;
    // Twenty times the period of a running time (100 ms): a timing program
    // keeps its place between its records, also when a loaded machine holds
    // them up for a second.
    static constexpr std::chrono::milliseconds KeepPlace{2000};
    // A backlog larger than the bursts of a timing program (a finish's lane
    // times, a start list): four turns' records, or half of MaxBytes.
    static constexpr qsizetype FloodDatagrams = 64;
    static constexpr qsizetype FloodBytes = MaxBytes / 2;

    struct Queue {
        DatagramSender from;
        // Datagrams not yet opened, oldest first, and their bytes.
        std::deque<QByteArray> waiting;
        qsizetype waitingBytes = 0;
        // The datagram whose records are being evaluated.
        DatagramRecords open;
        // When the sender's last datagram came.
        Clock::time_point heard;

        bool hasRecords() const { return !open.atEnd() || !waiting.empty(); }
    };

    SenderQueues();

    // Queues the datagram behind the sender's earlier ones; the number of
    // datagrams this dropped (the sender's oldest, another sender's backlog
    // whose place it took, or this one for want of a place).
    int push(const DatagramSender& from, const QByteArray& datagram) { return push(from, datagram, Clock::now()); }
    int push(const DatagramSender& from, const QByteArray& datagram, Clock::time_point now);

    // Some sender has records left.
    bool pending() const { return !m_places.empty() && m_places[m_turn].hasRecords(); }
    // The queue whose turn it is; pending() must be true.
    Queue& current() { return m_places[m_turn]; }
    // Opens q's next waiting datagram when its open one has no records left;
    // false when q has none left at all.
    static bool openNext(Queue& q);
    // The turn goes to the next sender with records left.
    void advance();
    // Forgets every datagram and every place.
    void clear();
    // Changes with every clear(): records taken before it are void.
    quint64 generation() const { return m_generation; }
    // The places held, by senders with records waiting or heard lately.
    int senders() const { return int(m_places.size()); }

private:
    // The place a new sender gets when every place is held, or -1; the
    // datagrams of a backlog it drops are added to *dropped.
    int makeRoom(Clock::time_point now, int* dropped);

    // The places in the order of their turns (a new sender takes a free or
    // freed place, and its first turn comes within the round); reserved
    // once, so a reference to a place stays valid. m_keys holds the
    // senders of the places, packed, for a quick look-up.
    std::vector<Queue> m_places;
    std::vector<quint64> m_keys;
    // The place whose turn it is: one with records whenever any has them.
    size_t m_turn = 0;
    quint64 m_generation = 0;
    // No place could be given the last time, and none has come to hold a
    // flood's backlog since: a new sender is refused without a look at the
    // places until this time.
    Clock::time_point m_noRoomUntil;
};

} // namespace vistrel::console
