// Arbitrary bytes as a design file run by "Client File".
#include "fuzz/display/fuzz_display.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

// Truncated on each run so the design holds only this input; an input whose file cannot be opened
// is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel::fuzz;
    fuzzModel();
    QFile file(fuzzFolder() + "/design.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // Exceptions of the run are caught inside runLine.
    runLine(QStringLiteral("Client File ") + file.fileName());
    settle();
    return 0;
}
