// Arbitrary bytes on the Bosch matrix-display feed. Byte 0 chooses the
// packet size (bits 0-2, 1 to 8 bytes per call) and whether a new stream
// starts after every byte 0xFE (bit 3); the rest is the line. Nothing may
// crash, the buffer holds at most one line, every line gives its three
// labels of one line number, and no command may carry a control character.
#include "console/inputs/bosch_input.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

using namespace vistrel::console;

namespace {

class CheckingHost : public InputHost {
public:
    int commands = 0;
    void send(const QString& command) override {
        for (const QChar c : command)
            if (c.category() == QChar::Other_Control)
                __builtin_trap();
        static const QString prefix = QStringLiteral("Label ");
        if (!command.startsWith(prefix))
            __builtin_trap();
        const int label = command.mid(prefix.size(), command.indexOf(u' ', prefix.size()) - prefix.size()).toInt();
        if (label < 1 || label > 27 || (label - 1) % 3 != commands % 3)
            __builtin_trap();
        ++commands;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static int argc = 1;
    static char name[] = "fuzz_bosch_input";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const std::size_t packet = (data[0] & 0x07) + 1;
    const bool restarts = (data[0] & 0x08) != 0;
    CheckingHost host;
    BoschInput input(host);
    for (std::size_t i = 1; i < size; i += packet) {
        const std::size_t n = std::min(packet, size - i);
        input.bytesReceived(QByteArrayView(reinterpret_cast<const char*>(data + i), qsizetype(n)));
        if (restarts && data[i] == 0xFE)
            input.streamStarted();
        if (input.BoschLineBuffer().size() > BoschInput::LineLength || input.BoschLineCount() > BoschInput::LineLength)
            __builtin_trap();
    }
    if (host.commands % 3 != 0)
        __builtin_trap();
    return 0;
}
