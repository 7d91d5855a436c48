// Arbitrary bytes as a roster file: reading must not crash, every field
// holds at most what an edit holds, and what is read is written back so
// that reading the written file gives the same fields.
#include "console/core/roster_file.h"
#include "platform/text_file.h"

#include <cstddef>
#include <cstdint>

using namespace vistrel::console;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RosterFileContents read = RosterFileContents::parse(vistrel::platform::decodeText(bytes));

    DesignBindings bindings;
    bindings.DesignLabelTable[0] = {0, 85, 6, 0};
    bindings.DesignLabelTable[1] = {0, 5, 7, 3};
    bindings.MaxLabelIndex = 1;
    std::size_t sent = 0;
    Roster roster(bindings, [&](const QString& command) { sent += static_cast<std::size_t>(command.size()); });
    for (const RosterField& field : Roster::fileOrder()) {
        roster.setText(field, read.value(field));
        if (roster.text(field).size() > RosterFieldMaxLength)
            __builtin_trap();
    }

    const RosterFileContents again = RosterFileContents::parse(vistrel::platform::decodeText(rosterFileBytes(roster)));
    if (again.keysFound() != 74)
        __builtin_trap();
    for (const RosterField& field : Roster::fileOrder())
        if (again.value(field) != roster.text(field))
            __builtin_trap();
    return 0;
}
