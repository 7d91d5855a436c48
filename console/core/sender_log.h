#pragma once
// Where the sender reports: the send log of the Manual Control tab and the
// Debug tab. Each is asked whether it is shown before a line is formatted, so
// a hidden tab costs one call.

#include <QString>

namespace vistrel::console {

class SenderLog {
public:
    virtual ~SenderLog() = default;
    virtual bool sendLogShown() const { return false; }
    virtual void addSendLogLine(const QString& line) { (void)line; }
    virtual bool debugShown() const { return false; }
    virtual void addDebugLine(const QString& line) { (void)line; }
};

// The sender's texts; the main form's message table (entries 3, 10, 11, 12,
// 13) replaces them with the language file's.
struct SenderTexts {
    QString DataSent = QStringLiteral("Data Sent!");
    QString Sending = QStringLiteral("Sending: ");
    QString ErrorSending = QStringLiteral("Error Sending: ");
    QString ToLocalHost = QStringLiteral(" to local host");
    QString ToHost = QStringLiteral(" to host: ");

    // From a message table of at least 14 entries.
    static SenderTexts fromMessages(const QString* messages) {
        return {messages[3], messages[10], messages[11], messages[12], messages[13]};
    }
};

} // namespace vistrel::console
