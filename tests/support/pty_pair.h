#pragma once
// A pseudo-terminal pair for serial tests: the program under test opens the
// slave path (through a "COMn" entry of the Ports key), the test writes and
// reads the master side. The pair keeps a slave descriptor of its own open,
// so the terminal survives the program closing and reopening its port.

#include "platform/pseudo_terminal.h"

#include <QByteArray>
#include <QString>
#include <termios.h>

namespace vistrel::test {

class PtyPair {
public:
    PtyPair() = default;
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_pty.isOpen(); }
    QString slavePath() const { return m_pty.slavePath(); }
    int masterFd() const { return m_pty.masterFd(); }

    // Maps "COM" + number to the slave path in the settings store.
    void mapAs(int comNumber) const;

    // Writes every byte to the master; false when that fails.
    bool write(const QByteArray& bytes) { return m_pty.writeAll(bytes.constData(), bytes.size()); }
    // What the master reads within the time (the bytes the program wrote to
    // its port), at most max bytes; runs the event loop meanwhile.
    QByteArray read(int timeoutMs, int max = 65536);
    // The line settings as the program left them.
    termios attributes() const;

    // Removes the serial-port library's lock files of this terminal. While
    // the pair holds the terminal nobody else has it, so such a file is one
    // that a killed program left behind; inside a process namespace of its
    // own its process id looks alive to the next program there, which then
    // cannot open the port. Call it before a program opens the port and
    // after one was killed.
    void removeStaleLocks() const;

    // Closes the master and the own slave descriptor: the program's port
    // hangs up, as when a device disappears.
    void closeMaster() { m_pty.close(); }

private:
    platform::PseudoTerminal m_pty;
};

} // namespace vistrel::test
