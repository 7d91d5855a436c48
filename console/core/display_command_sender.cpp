#include "console/core/display_command_sender.h"

#include "console/core/command_word.h"
#include "console/core/console_paths.h"
#include "console/core/network_destination.h"
#include "platform/text_file.h"

#include <QDir>
#include <QUdpSocket>
#include <optional>
#include <sys/socket.h>

namespace vistrel::console {

// What the cache looked like before a command changed it, so that a command
// whose send failed does not count as shown: the next identical value is
// sent again. (The copy of the whole cache lives on the heap and only for
// the commands that change all of it: most commands are label values, and
// a cache-sized object on the stack would be cleared for each of them.)
class DisplayCommandSender::Undo {
public:
    void keep(CacheEntry* entry) {
        m_entry = entry;
        m_before = *entry;
    }
    void keepAll(const LabelValueCache& cache) { m_all = std::make_unique<LabelValueCache>(cache); }
    void restore(LabelValueCache& cache) {
        if (m_entry)
            *m_entry = m_before;
        if (m_all)
            cache = *m_all;
    }

private:
    CacheEntry* m_entry = nullptr;
    CacheEntry m_before;
    // Only "Client" commands fill it: a label command must not pay for
    // making room for 600 cache entries.
    std::unique_ptr<LabelValueCache> m_all;
};

DisplayCommandSender::DisplayCommandSender(LabelValueCache& cache, SenderLog* log) : m_cache(cache), m_log(log) {}

DisplayCommandSender::~DisplayCommandSender() = default;

bool DisplayCommandSender::open(quint16 remotePort) {
    close();
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress::AnyIPv4, 0))
        return false;
    // The default destination is the network's broadcast address.
    const int on = 1;
    if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return false;
    m_socket = std::move(socket);
    m_port = remotePort;
    m_open = true;
    return true;
}

void DisplayCommandSender::close() {
    m_open = false;
    m_socket.reset();
}

void DisplayCommandSender::SendDisplayCommand(const QString& command) {
    send(command, nullptr);
}

void DisplayCommandSender::SendClientFile(const QString& command, const DesignText& design) {
    send(command, &design);
}

void DisplayCommandSender::send(const QString& command, const DesignText* design) {
    if (command.isEmpty() || !m_open)
        return;
    Undo undo;
    if (SendOnlyChangedText && !applyCache(command, design, undo))
        return; // the clients show this value already
    if (!transmit(command))
        undo.restore(m_cache);
    if (m_log && m_log->debugShown())
        m_log->addDebugLine(texts.DataSent + u'\t' + command);
}

bool DisplayCommandSender::showsAlready(int label, QStringView property, QStringView value) const {
    if (!m_open || !SendOnlyChangedText || property == u"Visible")
        return false;
    const CacheEntry* entry = m_cache.entry(property, label);
    return entry && holds(*entry, value);
}

// False when the command is to be dropped.
bool DisplayCommandSender::applyCache(const QString& command, const DesignText* design, Undo& undo) {
    const QStringView word1 = commandWordView(command, 1);
    if (word1 == u"Label") {
        const QStringView property = commandWordView(command, 3);
        // A label number that is not a number stands for label 149; one
        // outside the tables is sent uncached.
        CacheEntry* entry = m_cache.entry(property, indexWord(commandWordView(command, 2), LabelCount - 1));
        if (!entry)
            return true;
        const QStringView value = valueBehind(command, property);
        if (holds(*entry, value))
            return false;
        undo.keep(entry);
        // A Visible entry keeps the command from its 8th character on, so a
        // Visible command let through never drops a later one; only a
        // design's primed value does.
        *entry = property == u"Visible" ? command.mid(7) : value.toString();
        return true;
    }
    if (word1 == u"Client") {
        const QStringView word2 = commandWordView(command, 2);
        if (word2 == u"Clear") {
            undo.keepAll(m_cache);
            m_cache.clear();
        } else if (word2 == u"File") {
            if (design) {
                prime(*design, undo);
            } else {
                const QString base = currentDirectory ? currentDirectory() : QDir::currentPath();
                const QString path = expandPath(valueBehind(command, u"File").toString(), base);
                if (isExistingFile(path))
                    prime(DesignText::read(path), undo);
            }
        }
    }
    return true;
}

void DisplayCommandSender::prime(const DesignText& design, Undo& undo) {
    undo.keepAll(m_cache);
    m_clientFileLineCount = primeFromDesignLines(m_cache, design);
}

bool DisplayCommandSender::transmit(const QString& command) {
    const bool logShown = m_log && m_log->sendLogShown();
    const SendDestination to = destination ? destination() : SendDestination{};
    const QString host = to.localOnly ? LocalIP : normaliseNetworkText(to.networkText);
    if (logShown)
        m_log->addSendLogLine(texts.Sending + command);
    const bool sent = writeTo(host, command);
    if (!sent && logShown) {
        m_log->addSendLogLine(to.localOnly ? texts.ErrorSending + command + texts.ToLocalHost
                                           : texts.ErrorSending + command + texts.ToHost + host);
    }
    return sent;
}

bool DisplayCommandSender::writeTo(const QString& hostText, const QString& command) {
    std::optional<QHostAddress> address = dottedAddress(hostText);
    if (!address && hostText.contains(u':')) {
        QHostAddress v6;
        if (v6.setAddress(hostText))
            address = v6;
    }
    if (!address)
        address = namedHost(hostText);
    if (!address)
        return false;
    const QByteArray bytes = command.toUtf8();
    return m_socket->writeDatagram(bytes, *address, m_port) == bytes.size();
}

std::optional<QHostAddress> DisplayCommandSender::namedHost(const QString& name) {
    // A look-up blocks the console: a name is looked up once, and a name
    // that named no host again after a pause (the network may come up later).
    constexpr qint64 RetryAfterMs = 5000;
    if (name != m_lookedUpName || (!m_lookedUpAddress && m_lookedUpAt.hasExpired(RetryAfterMs))) {
        m_lookedUpName = name;
        m_lookedUpAddress = lookUpHostName(name);
        m_lookedUpAt.start();
    }
    return m_lookedUpAddress;
}

} // namespace vistrel::console
