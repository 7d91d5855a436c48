#pragma once
// The numbers that the next Add of a label, shape or image shows, and
// whether the Add item of its kind is available.

#include "designer/core/canvas_object.h"

#include <QStringList>
#include <array>

namespace vistrel::designer {

// A message box: entries of the main form's message table.
struct MessageEntry {
    int text = -1;
    int caption = -1;
    bool operator==(const MessageEntry&) const = default;
};

// "Could not read picture. Wrong format?" / "Error reading picture".
inline constexpr MessageEntry PictureMessage{14, 15};

class ObjectCounters {
public:
    // Label, shape and image only.
    static int tableSize(ObjectKind kind);
    // "Maximum Count of Labels reached." / "No more Labels available" and
    // the shape and image pairs.
    static MessageEntry limitMessage(ObjectKind kind);

    int next(ObjectKind kind) const { return m_next[index(kind)]; }
    // Clamped to 0 .. table size; at the table size the kind is full.
    void setNext(ObjectKind kind, int value);
    // The Add item of the kind is enabled while a slot is left.
    bool canAdd(ObjectKind kind) const { return next(kind) < tableSize(kind); }
    void reset() { m_next = {}; }
    // One more than the highest number that a visible line shows, per kind
    // (as after reading a design); numbers past the table are passed over.
    void recompute(const QStringList& visibleLines);

    struct Slot {
        int number = -1;      // the slot to show; -1 when the kind is full
        bool limit = false;   // show the kind's limit message
    };
    // Hands out the next number. Taking the last one, or asking when the
    // kind is full, reports the limit; no number is handed out twice.
    Slot take(ObjectKind kind);

private:
    static int index(ObjectKind kind);
    std::array<int, 3> m_next{};
};

} // namespace vistrel::designer
