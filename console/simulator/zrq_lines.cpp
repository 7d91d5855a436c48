/*
 * Builds the CR-terminated lines that a ZRQ board interface receives and strings them into a timed
 * swimming heat. Each row builder lays fixed-width fields onto a line of blanks through line(),
 * with times formatted by resultTime() or runningTime(). swimmingHeat() ranks the lanes by finish
 * and emits clear, count, running-time, split and result lines as frames with millisecond offsets,
 * sorted into playing order.
 */
#include "console/simulator/zrq_lines.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vistrel::console::simulator::zrq {

namespace {

constexpr int Width = 23;

// A line of blanks with the texts at their positions (from 1), then the CR.
QByteArray line(int length, std::initializer_list<std::pair<int, QByteArray>> fields) {
    QByteArray l(length, ' ');
    for (const auto& [pos, text] : fields)
        l.replace(pos - 1, text.size(), text);
    // replace() lengthens the array when a field runs past the end, so left(length) cuts every
    // line back to exactly length characters before the CR.
    return l.left(length) + '\r';
}

QByteArray rightAligned(const QByteArray& text, int width) {
    // Over-long text keeps its rightmost characters, so a time too wide for its field loses
    // leading digits, not its fraction.
    return text.size() >= width ? text.right(width) : QByteArray(width - text.size(), ' ') + text;
}

QByteArray leftAligned(const QByteArray& text, int width) {
    return text.size() >= width ? text.left(width) : text + QByteArray(width - text.size(), ' ');
}

QByteArray twoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

} // namespace

QByteArray resultTime(int hundredths) {
    const int seconds = hundredths / 100;
    const QByteArray fraction = "." + twoDigits(hundredths % 100);
    // Example: 6527 hundredths gives 65 seconds and ".27"; 65 is 60 or more, so the result is "
    // 1:05.27", while 5912 gives "   59.12".
    if (seconds < 60)
        return rightAligned(QByteArray::number(seconds) + fraction, 8);
    return rightAligned(QByteArray::number(seconds / 60) + ":" + twoDigits(seconds % 60) + fraction, 8);
}

QByteArray runningTime(int tenths) {
    const int seconds = tenths / 10;
    const QByteArray fraction = "." + QByteArray::number(tenths % 10);
    if (seconds < 60)
        return rightAligned(QByteArray::number(seconds) + fraction, 8);
    return rightAligned(QByteArray::number(seconds / 60) + ":" + twoDigits(seconds % 60) + fraction, 8);
}

QByteArray resultRow(char row, char at11, const QByteArray& time, bool named) {
    return line(Width, {{1, QByteArray(1, row)},
                        {5, named ? "N" : " "},
                        {11, QByteArray(1, at11)},
                        {13, rightAligned(time, 8)}});
}

QByteArray wideRow(char row, const QByteArray& text3, const QByteArray& rank, const QByteArray& time, bool named) {
    return line(Width, {{1, QByteArray(1, row)},
                        {2, leftAligned(text3, 3)},
                        {5, named ? "N" : " "},
                        {13, rightAligned(time, 8)},
                        {22, rightAligned(rank, 2)}});
}

QByteArray runningTimeRow(char row, const QByteArray& time) {
    return line(20, {{1, QByteArray(1, row)}, {5, "."}, {13, rightAligned(time, 8)}});
}

QByteArray timeLine(const QByteArray& time) {
    return line(20, {{13, rightAligned(time, 8)}});
}

QByteArray countLine(int first, int second) {
    // Counts are clamped to 0..99 so each fits two columns; countLine(3, 4) puts "3" at 13 and "4"
    // at 18.
    return line(19, {{12, rightAligned(QByteArray::number(std::clamp(first, 0, 99)), 2)},
                     {18, leftAligned(QByteArray::number(std::clamp(second, 0, 99)), 2)}});
}

QByteArray clearLine() {
    return line(Width, {{1, "L"}});
}

std::vector<TimedFrame> swimmingHeat(int seconds) {
    seconds = std::clamp(seconds, 10, 600);
    constexpr int Lanes = 8;
    constexpr int Lengths = 4;
    // Hundredths behind the winner, lane by lane.
    constexpr std::array<int, Lanes> behind = {205, 58, 37, 0, 112, 151, 290, 83};
    std::array<int, Lanes> finish{};
    for (int lane = 0; lane < Lanes; ++lane)
        finish[size_t(lane)] = seconds * 100 + behind[size_t(lane)];
    std::array<int, Lanes> order{};
    std::iota(order.begin(), order.end(), 0);
    // order holds lane indices fastest first, so order[0] is the leader and rank r is order[r -
    // 1].
    std::sort(order.begin(), order.end(), [&](int a, int b) { return finish[size_t(a)] < finish[size_t(b)]; });
    const int leader = order[0];
    const char leaderRow = char('A' + leader);

    std::vector<TimedFrame> lines;
    lines.push_back({0, clearLine(), QStringLiteral("START")});
    lines.push_back({0, countLine(0, Lengths), {}});
    // Frames are timed in milliseconds, ten per hundredth; a running time goes out every 100 ms
    // until the slowest finish.
    const int lastMs = finish[size_t(order[Lanes - 1])] * 10;
    for (int ms = 100; ms <= lastMs; ms += 100)
        lines.push_back({ms, timeLine(runningTime(ms / 100)), {}});
    for (int length = 1; length < Lengths; ++length) {
        // Splits are quarters of the leader's finish: a 3000-hundredth winner turns at 750, which
        // is frame 7500 ms showing "7.5".
        const int split = finish[size_t(leader)] * length / Lengths;
        lines.push_back({split * 10, runningTimeRow(leaderRow, runningTime(split / 10)),
                         QStringLiteral("TURN %1/%2").arg(length).arg(Lengths)});
        lines.push_back({split * 10, countLine(length, Lengths), {}});
    }
    for (int rank = 1; rank <= Lanes; ++rank) {
        const int lane = order[size_t(rank - 1)];
        const QByteArray time = resultTime(finish[size_t(lane)]);
        lines.push_back({finish[size_t(lane)] * 10, resultRow(char('A' + lane), char('0' + rank), time),
                         QStringLiteral("FINISH LANE %1 RANK %2 %3").arg(lane + 1).arg(rank).arg(
                             QString::fromLatin1(time.trimmed()))});
        if (rank == 1)
            lines.push_back({finish[size_t(lane)] * 10, countLine(Lengths, Lengths), {}});
    }
    // The sort is stable, so same-millisecond frames keep push order: each split or first result
    // row comes before its count line.
    std::stable_sort(lines.begin(), lines.end(), [](const TimedFrame& a, const TimedFrame& b) { return a.ms < b.ms; });
    return lines;
}

} // namespace vistrel::console::simulator::zrq
