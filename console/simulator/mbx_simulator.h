#pragma once
// The device simulator's work: a pseudo-terminal pair whose master side
// plays the multisport console, and the commands that say what it writes.

#include "console/simulator/basketball_match.h"
#include "platform/pseudo_terminal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>
#include <vector>

namespace vistrel::console::simulator {

class Line {
public:
    Line();
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    bool isOpen() const { return m_pty.isOpen(); }
    QString slavePath() const { return m_pty.slavePath(); }
    QString error() const { return m_pty.error(); }

    // Bytes per second on the line: each byte then takes its time (10 bits
    // per byte), as on a real line. 0: as fast as the terminal takes them.
    void setPace(int baud) { m_baud = baud; }
    bool write(const QByteArray& bytes);
    // Closes both sides: the program's port hangs up.
    void close() { m_pty.close(); }

private:
    platform::PseudoTerminal m_pty;
    int m_baud = 0;
};

// Runs one command line; out receives the simulator's answers. Returns
// false after "quit".
class Commands {
public:
    Commands(Line& line, std::function<void(const QString&)> out) : m_line(line), m_out(std::move(out)) {}

    unsigned char filler = 0x00;
    bool run(const QString& commandLine);
    static QString help();

    // Writes the bytes, answered with SENT and their count (ERROR on failure).
    void send(const QByteArray& bytes);
    void error(const QString& text);
    // Writes each frame at its time, speed times faster than real time, and
    // answers each note as tag plus the note, and tag plus " OVER" at the end.
    void play(const std::vector<TimedFrame>& frames, int speed, const QString& tag);

private:
    bool frameOf(const QStringList& words, int first, QByteArray& frame, bool secondary);

    Line& m_line;
    std::function<void(const QString&)> m_out;
    std::mt19937 m_random{1};
};

} // namespace vistrel::console::simulator
