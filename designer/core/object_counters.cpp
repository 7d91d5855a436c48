/*
 * Keeps the next number to hand out for labels, shapes and images in a three-slot array chosen by
 * index(). setNext clamps each counter to its kind's table size. recompute rebuilds the counters
 * from a design's visible lines, and take hands out numbers, reporting when the table fills.
 */
#include "designer/core/object_counters.h"

#include "display/evaluation.h"

#include <algorithm>

namespace vistrel::designer {

int ObjectCounters::index(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Shape: return 1;
    case ObjectKind::Image: return 2;
    // Any kind other than shape or image shares the label's slot.
    default: return 0;
    }
}

int ObjectCounters::tableSize(ObjectKind kind) {
    static constexpr std::array<int, 3> sizes{display::LabelCount, display::ShapeCount, display::ImageCount};
    return sizes[index(kind)];
}

MessageEntry ObjectCounters::limitMessage(ObjectKind kind) {
    const int i = index(kind);
    // The message table keeps text and caption as neighbouring entries per kind: label 8/9, shape
    // 10/11, image 12/13.
    return {8 + 2 * i, 9 + 2 * i};
}

void ObjectCounters::setNext(ObjectKind kind, int value) {
    m_next[index(kind)] = std::clamp(value, 0, tableSize(kind));
}

void ObjectCounters::recompute(const QStringList& visibleLines) {
    static const std::array<QString, 3> words{QStringLiteral("Label"), QStringLiteral("Shape"),
                                             QStringLiteral("Image")};
    std::array<int, 3> next{};
    for (const QString& line : visibleLines) {
        // Lines are split on single blanks, so a line with doubled blanks has shifted words and
        // fails the "Visible" test.
        const QStringList w = line.split(QLatin1Char(' '));
        if (w.size() < 3 || w[2] != QLatin1String("Visible"))
            continue;
        const auto it = std::find(words.begin(), words.end(), w[0]);
        bool ok = false;
        const int n = w[1].toInt(&ok);
        if (it == words.end() || !ok || n < 0)
            continue;
        const auto i = std::size_t(it - words.begin());
        // A number past the table names no object.
        if (n >= tableSize(ObjectKind(i)))
            continue;
        // Any Visible line counts, whatever its value: "Label 3 Visible 0" and "Label 1 Visible 1"
        // leave the next label at 4.
        next[i] = std::max(next[i], n + 1);
    }
    // A kind with no line is reset to 0.
    for (std::size_t i = 0; i < next.size(); ++i)
        setNext(ObjectKind(i), next[i]);
}

ObjectCounters::Slot ObjectCounters::take(ObjectKind kind) {
    int& next = m_next[index(kind)];
    if (next >= tableSize(kind))
        return {-1, true};
    const int n = next++;
    // Taking the number just below the table size returns that number with limit set. Any later
    // call returns -1 with limit set, and next stays at the table size.
    return {n, next >= tableSize(kind)};
}

} // namespace vistrel::designer
