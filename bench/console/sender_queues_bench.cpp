// The network-display senders' queues: the cost of a datagram, pushed and
// served, with so many distinct senders waiting at once (range 0), from one
// address spraying source ports or each from an address of its own
// (range 1). The cost should grow with the logarithm of the senders only.
#include "console/inputs/sender_queues.h"

#include <benchmark/benchmark.h>

using namespace vistrel::console;

namespace {

void BM_SenderQueuesDistinctSenders(benchmark::State& state) {
    const int senders = int(state.range(0));
    const bool addresses = state.range(1) != 0;
    const auto from = [&](int i) {
        return addresses ? DatagramSender{0x0a000000 + quint32(i), 40000}
                         : DatagramSender{0x7f000006, quint16(1024 + i % 64000)};
    };
    const QByteArray datagram("Competitor\t7\tFirstName\tAnna");
    for (auto _ : state) {
        SenderQueues queues;
        for (int i = 0; i < senders; ++i)
            queues.push(from(i), datagram);
        while (queues.pending()) {
            while (queues.openNext())
                queues.current().open.next();
            queues.advance();
        }
    }
    state.SetItemsProcessed(state.iterations() * senders);
}
BENCHMARK(BM_SenderQueuesDistinctSenders)
    ->ArgsProduct({{1000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
