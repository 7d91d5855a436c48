#pragma once
// Drives the senders' queues with a sequence of operations read from bytes
// (datagrams of many senders on a few addresses, small and of 64,000 bytes, turns of records
// taken between them, now and then a clear) and checks what must hold
// whatever the order: nothing beyond the bounds is held; each sender's
// records come in the order sent; every datagram is either served, counted
// as dropped or cleared, exactly once; nothing is left once every turn is
// taken. Shared by a unit test (random bytes) and a fuzz target.

#include "console/inputs/sender_queues.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace vistrel::test::sender_queues_model {

struct Result {
    // Empty when everything held; else what did not.
    std::string failed;
    // The most bytes held at once.
    qsizetype mostBytes = 0;
};

inline Result run(const uint8_t* data, size_t size) {
    using console::DatagramSender;
    using console::SenderQueues;
    constexpr int Senders = 120;
    SenderQueues queues;
    Result result;
    const auto fail = [&](std::string what) {
        result.failed = std::move(what);
        return result;
    };
    std::map<int, int> sentBy, lastServed;
    long pushed = 0, served = 0, dropped = 0, cleared = 0;
    size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };

    // The senders share four addresses, so that the ports of an address
    // take turns within the address's.
    const auto senderOf = [](int sender) { return DatagramSender{0x7f000001 + quint32(sender % 4), quint16(20000 + sender)}; };

    // One turn of up to `records` records of the address whose turn it is,
    // taken as the network-display reader takes them.
    const auto turn = [&](int records) -> std::string {
        for (int n = 0; n < records; ++n) {
            if (queues.current().open.atEnd() && !queues.openNext())
                break;
            SenderQueues::Queue& q = queues.current();
            const QString record = q.open.next();
            const int sender = record.section(u':', 0, 0).toInt();
            const int seq = record.section(u':', 1, 1).toInt();
            if (senderOf(sender) != q.from)
                return "a record served as another sender's";
            const auto last = lastServed.find(sender);
            if (last != lastServed.end() && seq <= last->second)
                return "a sender's records out of order";
            lastServed[sender] = seq;
            ++served;
        }
        queues.advance();
        return {};
    };

    while (at < size) {
        // Mostly datagrams, so that the bounds are met.
        const int op = next() % 16;
        if (op < 13) {
            const int sender = next() % Senders;
            const int shape = next();
            const int count = shape % 16 + 1;
            const int bytes = (shape & 0xc0) ? 64000 : 8 + (shape & 0x30);
            for (int k = 0; k < count; ++k) {
                QByteArray datagram = QByteArray::number(sender) + ':' + QByteArray::number(++sentBy[sender]) + ':';
                datagram.append(bytes - datagram.size(), 'x');
                dropped += queues.push(senderOf(sender), datagram);
                ++pushed;
                result.mostBytes = std::max(result.mostBytes, queues.heldBytes());
                if (queues.heldDatagrams() > SenderQueues::MaxHeldDatagrams ||
                    queues.heldBytes() > SenderQueues::MaxHeldBytes)
                    return fail("more held than the bounds");
            }
        } else if (op < 15) {
            for (int turns = next() % 8 + 1; turns > 0 && queues.pending(); --turns)
                if (std::string failed = turn(next() % 8 + 1); !failed.empty())
                    return fail(failed);
        } else if (next() == 0) {
            cleared += pushed - served - dropped - cleared;
            queues.clear();
            if (queues.pending() || queues.senders() != 0 || queues.heldDatagrams() != 0)
                return fail("something left after a clear");
        }
        if (queues.heldDatagrams() < 0 || queues.heldBytes() < 0)
            return fail("less than nothing held");
    }
    for (long guard = 0; queues.pending() && guard <= pushed; ++guard)
        if (std::string failed = turn(1 << 20); !failed.empty())
            return fail(failed);
    if (queues.pending() || queues.senders() != 0 || queues.heldDatagrams() != 0 || queues.heldBytes() != 0)
        return fail("something left after every turn");
    if (pushed != served + dropped + cleared)
        return fail("datagrams lost or counted twice: " + std::to_string(pushed) + " pushed, " +
                    std::to_string(served) + " served, " + std::to_string(dropped) + " dropped, " +
                    std::to_string(cleared) + " cleared");
    return result;
}

} // namespace vistrel::test::sender_queues_model
