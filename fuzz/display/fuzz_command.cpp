// Arbitrary command lines, as a datagram or a script could bring them.
#include "fuzz/display/fuzz_display.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel::fuzz;
    fuzzModel();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(u'\n');
    int count = 0;
    for (const QString& line : lines) {
        if (++count > 64)
            break;
        runLine(line);
    }
    settle();
    return 0;
}
