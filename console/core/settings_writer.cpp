/*
 * Passes each value to the referenced TRegTools in the same call, with key and name unchanged, so
 * that TRegTools object must outlive the writer.
 */
#include "console/core/settings_writer.h"

#include "common/regtools.h"

namespace vistrel::console {

void RegToolsWriter::writeInteger(const QString& key, const QString& name, int value) {
    m_reg.WriteInteger(key, name, value);
}

void RegToolsWriter::writeString(const QString& key, const QString& name, const QString& value) {
    m_reg.WriteString(key, name, value);
}

} // namespace vistrel::console
