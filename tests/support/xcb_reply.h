#pragma once
// An XCB reply, freed with std::free when it goes.
#include <cstdlib>
#include <memory>

namespace vistrel::test {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

} // namespace vistrel::test
