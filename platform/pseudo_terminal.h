#pragma once
// A pseudo-terminal pair as a stand-in serial line: a program opens the
// slave path as its port, the owner writes and reads the master side. The
// pair is raw from the start (nothing echoed, nothing translated), and the
// owner keeps a slave descriptor of its own open, so the terminal survives
// the program closing and reopening its port.

#include <QByteArray>
#include <QString>

namespace vistrel::platform {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }
    // Why opening or the last write failed.
    QString error() const { return m_error; }

    // Writes every byte to the master, waiting up to timeoutMs in all for
    // room while nobody reads the other side; false when that fails.
    bool writeAll(const char* data, qsizetype size, int timeoutMs = 5000);
    // Closes both own descriptors: the program's port hangs up.
    void close();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
};

} // namespace vistrel::platform
