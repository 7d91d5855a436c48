#include "console/inputs/sender_queues.h"

#include <algorithm>
#include <utility>

namespace vistrel::console {

SenderQueues::SenderQueues() {
    m_queues.reserve(MaxSenders);
}

int SenderQueues::push(const DatagramSender& from, const QByteArray& datagram) {
    auto it = std::find_if(m_queues.begin(), m_queues.end(), [&](const Queue& q) { return q.from == from; });
    if (it == m_queues.end()) {
        if (int(m_queues.size()) >= MaxSenders)
            return 1;
        // Behind every sender known: its first turn comes within this round.
        m_queues.push_back(Queue{from, {}, 0, {}});
        it = m_queues.end() - 1;
    }
    Queue& q = *it;
    q.waiting.push_back(datagram);
    q.waitingBytes += datagram.size();
    int dropped = 0;
    while (q.waiting.size() > size_t(MaxDatagrams) || q.waitingBytes > MaxBytes) {
        q.waitingBytes -= q.waiting.front().size();
        q.waiting.pop_front();
        ++dropped;
    }
    return dropped;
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
    if (m_queues.empty())
        return;
    Queue& q = m_queues[m_turn];
    if (q.open.atEnd() && q.waiting.empty())
        m_queues.erase(m_queues.begin() + qsizetype(m_turn));
    else
        ++m_turn;
    if (m_turn >= m_queues.size())
        m_turn = 0;
}

void SenderQueues::clear() {
    m_queues.clear();
    m_turn = 0;
    ++m_generation;
}

} // namespace vistrel::console
