#pragma once
// The ZRQ display-board input on arbitrary bytes: the line assembler and the
// decoder in both orientations, fed in packets of 1 to 4 bytes, with lane
// names taken from the same bytes. No command may carry a control
// character, the grid is written for rows 1 to 8 only, and the assembler
// never holds more than one line.

#include "console/inputs/zrq_input.h"

#include <cstddef>
#include <cstdint>

namespace vistrel::fuzz {

class CheckingZrqHost : public console::ZrqHost {
public:
    bool rank = false;
    QByteArray names;
    std::size_t written = 0;

    void send(const QString& command) override {
        for (const QChar c : command)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                __builtin_trap();
        written += static_cast<std::size_t>(command.size());
    }
    bool rankOriented() const override { return rank; }
    QString laneName(int lane) const override {
        if (lane < 1 || lane > 10)
            __builtin_trap();
        return QString::fromLatin1(names.mid(lane * 3, 6));
    }
    void setGridLane(int row, const QString& text) override { cell(row, text); }
    void setGridRank(int row, const QString& text) override { cell(row, text); }
    void setGridTime(int row, const QString& text) override { cell(row, text); }
    void setCurrentTime(const QString& text) override { written += static_cast<std::size_t>(text.size()); }

private:
    void cell(int row, const QString& text) {
        if (row < 1 || row > console::ZrqInput::GridRows)
            __builtin_trap();
        written += static_cast<std::size_t>(text.size());
    }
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
    for (int lane = 1; lane <= 10; ++lane)
        input.laneNameChanged(lane, host.laneName(lane));
    // The same bytes as one line handed to the decoder whole.
    input.EvaluateZRQLine(QByteArrayView(bytes, static_cast<qsizetype>(length < 40 ? length : 40)));
}

} // namespace vistrel::fuzz
