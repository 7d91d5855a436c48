#include "console/core/export_file.h"

#include "platform/file_replace.h"
#include "platform/text_file.h"

namespace vistrel::console {

namespace {

QByteArray encodeValue(const QString& value) {
    QString text = value;
    text += QStringLiteral("\r\n");
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    return ascii ? text.toLatin1() : platform::encodeText(text, platform::TextEncoding::Ansi);
}

} // namespace

QString writeExportFile(const QString& path, const QString& value) {
    if (path.isEmpty())
        return QStringLiteral("no file name");
    // Rewritten every second while a value changes: not synced, and the
    // old file stays when the write fails.
    platform::ReplaceOptions options;
    options.sync = false;
    return platform::replaceFile(path, encodeValue(value), options);
}

bool ExportWriter::write(ExportItem item, const QString& path, const QString& value) {
    const QString error = writeExportFile(path, value);
    QString& failure = m_failure[index(item)];
    if (error.isEmpty()) {
        failure.clear();
        return true;
    }
    // One line per kind of failure, not one per packet while it lasts.
    const QString text = path + QStringLiteral(": ") + error;
    if (text != failure && debugShown && debugShown() && addDebugLine)
        addDebugLine(QStringLiteral("Export failed: ") + text);
    failure = text;
    return false;
}

} // namespace vistrel::console
