#pragma once
// When a failed bind of the receiver is shown in a message box. The port
// edit rebinds at every change, so typing 30024 binds 3, 30, 300 and 3002 on
// the way; each failure goes to the message log at once, but the box waits
// until the operator settles on a port (editing finished, or the value
// left alone for a moment) and then appears once for that port. After the
// receiver listened on some port again, a failing port is shown anew.

#include <QSet>
#include <QString>
#include <optional>

namespace vistrel::client {

class BindFailureReport {
public:
    // Result of the latest bind.
    void bound();
    void failed(quint16 port, const QString& text);

    // The operator settled on the port of the latest bind: the text to show
    // when that bind failed and its port was not shown yet, else nothing.
    std::optional<QString> settle();

    bool pending() const { return m_failure.has_value(); }

private:
    struct Failure {
        quint16 port;
        QString text;
    };
    std::optional<Failure> m_failure;
    QSet<quint16> m_shown;
};

} // namespace vistrel::client
