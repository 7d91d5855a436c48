// The network-display senders' queues under any sequence of datagrams of
// many senders, turns and clears: within the bounds, each sender's records
// in order, every datagram served, dropped or cleared exactly once.
#include "tests/console/inputs/sender_queues_model.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failed = vistrel::test::sender_queues_model::run(data, size).failed;
    if (!failed.empty()) {
        std::fprintf(stderr, "sender queues: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
