#pragma once
// The device simulator as a Kavrel Master swimming timer: result lines of
// 21 characters ending in CR (row letter, rank, lane, time right-aligned at
// positions 13 to 20), a reset line, raw lines for bad input, and a short
// scripted heat.

#include <QByteArray>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

namespace vistrel::console::simulator {

// A row line: row letter A..Z, rank and lane one character each ("-" for a
// blank), the time right-aligned in 8 characters. nullopt when a field does
// not fit or holds a character the device never sends.
std::optional<QByteArray> masterRowLine(QChar row, QChar rank, QChar lane, const QString& time);
// The line that resets the times of every lane (no row letter).
QByteArray masterResetLine();

// Runs one command line of the Master protocol; out receives the answers
// (SENT n, ERROR text). Returns false after "quit".
class MasterCommands {
public:
    using Writer = std::function<bool(const QByteArray&)>;
    MasterCommands(Writer write, std::function<void(const QString&)> out)
        : m_write(std::move(write)), m_out(std::move(out)) {}

    bool run(const QString& commandLine);
    static QString help();

    // How "pause" waits (tests play a script without its pauses).
    std::function<void(int ms)> pause = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };

private:
    void send(const QByteArray& bytes);
    void error(const QString& text) { m_out(QStringLiteral("ERROR ") + text); }

    Writer m_write;
    std::function<void(const QString&)> m_out;
};

} // namespace vistrel::console::simulator
