#pragma once
// The console's one sender of display commands: one UTF-8 datagram per
// command to the display clients, with the per-label change cache that keeps
// repeated values off the network.

#include "console/core/design_text.h"
#include "console/core/label_value_cache.h"
#include "console/core/sender_log.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QUdpSocket;

namespace vistrel::console {

// Where the next command goes: LocalIP, or the network edit's text.
struct SendDestination {
    bool localOnly = true;
    QString networkText;
};

class DisplayCommandSender {
public:
    // The cache is the console's; design activation, manual scripts and
    // project resets write it too.
    explicit DisplayCommandSender(LabelValueCache& cache, SenderLog* log = nullptr);
    ~DisplayCommandSender();
    DisplayCommandSender(const DisplayCommandSender&) = delete;
    DisplayCommandSender& operator=(const DisplayCommandSender&) = delete;

    // "Send only changed Text": drop label values equal to the cached ones.
    bool SendOnlyChangedText = true;
    // "Local IP": the destination while sending to the local host only; a
    // host name is looked up.
    QString LocalIP = QStringLiteral("127.0.0.1");
    SenderTexts texts;
    // Asked on every command (the operator may switch at any time). Unset:
    // local host only.
    std::function<SendDestination()> destination;
    // Base of a "Client File" path without ':'. Unset: the process's
    // current folder.
    std::function<QString()> currentDirectory;

    // Opens the socket (0.0.0.0, any port, broadcast allowed) for sending to
    // remotePort. Until it is open, and after close(), commands are neither
    // sent nor cached nor logged. False when the socket cannot be opened.
    bool open(quint16 remotePort);
    void close();
    bool isOpen() const { return m_open; }
    quint16 remotePort() const { return m_port; }
    // The socket while open (for checks of its options).
    const QUdpSocket* socket() const { return m_socket.get(); }

    // Sends the command as it is, or drops it by the change cache. Send
    // failures are logged, never raised; a "Client File" whose file exists
    // but cannot be read raises platform::FileError before anything is sent.
    void SendDisplayCommand(const QString& command);
    // A "Client File" command of a design read already: the cache is primed
    // from its text instead of the file, which is not read again.
    void SendClientFile(const QString& command, const DesignText& design);

    // True when "Label <label> <property> <value>" would be dropped by the
    // change cache now: the console's own label updates ask first and build
    // no command for a value the label shows already. (Only Text, Color and
    // FontColor; a Visible command always goes the whole way.)
    bool showsAlready(int label, QStringView property, QStringView value) const;

    LabelValueCache& cache() { return m_cache; }
    // The lines of the design that the last "Client File" primed from.
    qsizetype ClientFileLineCount() const { return m_clientFileLineCount; }

private:
    class Undo;
    void send(const QString& command, const DesignText* design);
    bool applyCache(const QString& command, const DesignText* design, Undo& undo);
    void prime(const DesignText& design, Undo& undo);
    bool transmit(const QString& command);
    bool writeTo(const QString& hostText, const QString& command);
    std::optional<QHostAddress> namedHost(const QString& name);

    LabelValueCache& m_cache;
    SenderLog* m_log;
    std::unique_ptr<QUdpSocket> m_socket;
    bool m_open = false;
    quint16 m_port = 0;
    // The last host name looked up, its address and when.
    QString m_lookedUpName;
    std::optional<QHostAddress> m_lookedUpAddress;
    QElapsedTimer m_lookedUpAt;
    qsizetype m_clientFileLineCount = 0;
};

} // namespace vistrel::console
