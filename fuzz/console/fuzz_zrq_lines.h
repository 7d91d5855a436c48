#pragma once
// The ZRQ display-board input on arbitrary bytes: the line assembler and the
// decoder in both orientations, fed in packets of 1 to 4 bytes, with lane
// names taken from the same bytes. No command may carry a control
// character, the grid is written for rows 1 to 8 only, and the assembler
// never holds more than one line.

#include "console/inputs/master_input.h"
#include "console/inputs/name_text.h"
#include "console/inputs/zrq_input.h"

#include <cstddef>
#include <cstdint>

namespace vistrel::fuzz {

class CheckingZrqHost : public console::SerialTabView {
public:
    bool rank = false;
    QByteArray names;
    std::size_t written = 0;

    void send(const QString& command) override {
        for (const QChar c : command)
            if (console::isControlCharacter(c.unicode()))
                __builtin_trap();
        written += static_cast<std::size_t>(command.size());
    }
    bool rankOriented() const override { return rank; }
    QString laneName(int lane) const override {
        if (lane < 1 || lane > 10)
            __builtin_trap();
        return QString::fromLatin1(names.mid(lane * 3, 6));
    }
    void setGridText(console::GridColumn, int row, const QString& text) override {
        if (row < 1 || row > console::ZrqInput::GridRows)
            __builtin_trap();
        written += static_cast<std::size_t>(text.size());
    }
    void setCurrentTime(const QString& text) override { written += static_cast<std::size_t>(text.size()); }
};

// options: bit 6 rank oriented, bits 2-3 the packet size less one.
inline void fuzzZrqInput(const char* bytes, std::size_t length, std::uint8_t options) {
    CheckingZrqHost host;
    host.rank = options & 0x40;
    host.names = QByteArray(bytes, static_cast<qsizetype>(length < 64 ? length : 64));
    console::ZrqInput input(host);
    const std::size_t step = 1 + ((options >> 2) & 3);
    for (std::size_t i = 0; i < length; i += step) {
        const std::size_t n = length - i < step ? length - i : step;
        input.bytesReceived(QByteArrayView(bytes + i, static_cast<qsizetype>(n)));
        if (input.lineCount() > console::ZrqInput::MaxLine)
            __builtin_trap();
    }
    // The lane-name edits holding the same bytes (their commands go through
    // the same check).
    for (int lane = 1; lane <= 10; ++lane)
        if (const auto change = console::laneTextChange(lane + 1, host.laneName(lane), false, host.rank);
            change.command)
            host.send(*change.command);
    // The same bytes as one line handed to the decoder whole.
    input.EvaluateZRQLine(QByteArrayView(bytes, static_cast<qsizetype>(length < 40 ? length : 40)));
}

} // namespace vistrel::fuzz
