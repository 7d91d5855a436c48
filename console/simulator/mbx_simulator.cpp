/*
 * Drives a pseudo-terminal Line with console packets chosen by command lines. Line::write sends
 * bytes at once or spaces them byte by byte at a baud rate. Commands::run parses a command and
 * builds bytes through frameOf and the mbx packet builders; send writes them and answers SENT or
 * ERROR through m_out. play times a whole generated match. run returns false only for quit, given
 * directly or inside repeat.
 */
#include "console/simulator/mbx_simulator.h"

#include "console/simulator/basketball_match.h"

#include "console/inputs/mbx_frames.h"
#include "platform/numbers.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QThread>

namespace vistrel::console::simulator {

Line::Line() = default;

Line::~Line() = default;

bool Line::write(const QByteArray& bytes) {
    if (m_baud <= 0)
        return m_pty.writeAll(bytes.constData(), bytes.size());
    // 10 bits per byte: start bit, 8 data bits, stop bit.
    const qint64 nsPerByte = 10'000'000'000LL / m_baud;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Byte i waits until i × nsPerByte after the start, so the schedule is measured from the
        // start and a late wake-up does not add to the later bytes; the wait polls every 50 µs.
        while (clock.nsecsElapsed() < i * nsPerByte)
            QThread::usleep(50);
        // One byte per write, so the reader receives the bytes spread over time.
        if (!m_pty.writeAll(bytes.constData() + i, 1))
            return false;
    }
    return true;
}

QString Commands::help() {
    return QStringLiteral(
        "Commands (one per line; TYPE and bytes in hex, e.g. 22, D1 00 03 or D10003):\n"
        "  frame TYPE [BYTES]         a console packet with its pairs and checksum\n"
        "  bad-checksum TYPE [BYTES]  the same with a wrong checksum\n"
        "  truncate N TYPE [BYTES]    only the first N bytes of the packet\n"
        "  split MS TYPE [BYTES]      the packet in two halves, MS milliseconds apart\n"
        "  secondary TYPE [BYTES]     a secondary packet (payload filled to 9, 17 or 24 bytes)\n"
        "  bad-secondary TYPE [BYTES] the same with a wrong checksum\n"
        "  brightness STEP            a brightness packet (STEP decimal, 0 to 9)\n"
        "  raw BYTES                  the bytes as they stand\n"
        "  storm N                    N start bytes 0xD1\n"
        "  noise N                    N random bytes\n"
        "  pause MS                   waits\n"
        "  repeat N MS COMMAND        the command N times, MS milliseconds apart\n"
        "  match SECONDS [SPEED]      a basketball-style match of SECONDS game time (10 to 3600),\n"
        "                             SPEED times faster than real time (default 1)\n"
        "  close                      closes the line: the program's port hangs up\n"
        "  quit\n"
        "Each write is answered with SENT and its byte count, a failure with ERROR;\n"
        "a match tells its goals, fouls and end with MATCH lines.");
}

void Commands::error(const QString& text) {
    m_out(QStringLiteral("ERROR ") + text);
}

void Commands::play(const std::vector<TimedFrame>& frames, int speed, const QString& tag) {
    QElapsedTimer clock;
    clock.start();
    for (const TimedFrame& f : frames) {
        // Frame times are divided by the speed: at speed 10 a frame at 6300 ms is due after 630
        // ms.
        const qint64 due = f.ms / speed;
        while (clock.elapsed() < due)
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(due - clock.elapsed(), 20)));
        // A frame without bytes carries only a note; a failed write stops play before OVER is
        // said.
        if (!f.frame.isEmpty() && !m_line.write(f.frame)) {
            error(m_line.error());
            return;
        }
        // Notes carry the tag, as in "MATCH GOAL HOME 2:0".
        if (!f.note.isEmpty())
            m_out(tag + u' ' + f.note);
    }
    m_out(tag + QStringLiteral(" OVER"));
}

void Commands::send(const QByteArray& bytes) {
    if (m_line.write(bytes))
        m_out(QStringLiteral("SENT %1").arg(bytes.size()));
    else
        error(m_line.error());
}

// The word at first must be one hex byte for the type, and the later words are joined with blanks
// and parsed as the payload. On failure frameOf reports the error itself and returns false, so
// callers only skip the send.
bool Commands::frameOf(const QStringList& words, int first, QByteArray& frame, bool secondary) {
    if (words.size() <= first) {
        error(QStringLiteral("a packet type is missing"));
        return false;
    }
    QByteArray type;
    QByteArray payload;
    // type.size() != 1 refuses a type word that parses to more than one byte, such as "D100".
    if (!mbx::parseHexBytes(words[first].toLatin1(), type) || type.size() != 1 ||
        !mbx::parseHexBytes(words.mid(first + 1).join(u' ').toLatin1(), payload)) {
        error(QStringLiteral("not hex bytes: ") + words.mid(first).join(u' '));
        return false;
    }
    const auto t = static_cast<unsigned char>(type[0]);
    // The filler is used only for console packets.
    frame = secondary ? mbx::secondaryPacket(t, payload) : mbx::consolePacket(t, payload, filler);
    return true;
}

bool Commands::run(const QString& commandLine) {
    const QStringList words = commandLine.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(u'#'))
        return true; // an empty line or a comment of a script
    const QString& command = words[0];
    // -1 (or def) when the word is missing or not a number, so the negative checks below catch
    // both.
    const auto number = [&](int index, int def = -1) {
        return index < words.size() ? platform::strToIntDef(words[index], def) : def;
    };
    QByteArray frame;
    if (command == u"quit") {
        return false;
    } else if (command == u"frame" || command == u"bad-checksum") {
        if (frameOf(words, 1, frame, false)) {
            if (command == u"bad-checksum")
                frame.back() = static_cast<char>(frame.back() + 1);
            send(frame);
        }
    } else if (command == u"secondary" || command == u"bad-secondary") {
        if (frameOf(words, 1, frame, true)) {
            if (command == u"bad-secondary")
                frame.back() = static_cast<char>(frame.back() + 1);
            send(frame);
        }
    } else if (command == u"truncate") {
        const int count = number(1);
        if (count < 0)
            error(QStringLiteral("truncate needs a byte count"));
        else if (frameOf(words, 2, frame, false))
            send(frame.left(count));
    } else if (command == u"split") {
        const int ms = number(1);
        if (ms < 0) {
            error(QStringLiteral("split needs milliseconds"));
        } else if (frameOf(words, 2, frame, false)) {
            // An odd size puts the shorter half first: 7 bytes go as 3 and then 4.
            send(frame.left(frame.size() / 2));
            QThread::msleep(static_cast<unsigned long>(ms));
            send(frame.mid(frame.size() / 2));
        }
    } else if (command == u"brightness") {
        const int step = number(1);
        if (step < 0 || step > 255)
            error(QStringLiteral("brightness needs a step 0 to 255"));
        else
            send(mbx::brightnessPacket(static_cast<unsigned char>(step)));
    } else if (command == u"raw") {
        if (mbx::parseHexBytes(words.mid(1).join(u' ').toLatin1(), frame))
            send(frame);
        else
            error(QStringLiteral("not hex bytes: ") + words.mid(1).join(u' '));
    } else if (command == u"storm" || command == u"noise") {
        const int count = number(1);
        // The upper bound keeps the buffer built below at no more than a million bytes.
        if (count < 0 || count > 1'000'000) {
            error(command + QStringLiteral(" needs a count up to 1000000"));
        } else {
            frame.resize(count);
            for (char& c : frame)
                c = command == u"storm" ? '\xD1' : static_cast<char>(m_random() & 0xFF);
            send(frame);
        }
    } else if (command == u"pause") {
        const int ms = number(1);
        if (ms < 0)
            error(QStringLiteral("pause needs milliseconds"));
        else
            QThread::msleep(static_cast<unsigned long>(ms));
    } else if (command == u"repeat") {
        const int times = number(1);
        const int ms = number(2);
        // Fewer than four words leaves no command to repeat.
        if (times < 0 || ms < 0 || words.size() < 4) {
            error(QStringLiteral("repeat needs a count, milliseconds and a command"));
        } else {
            // The command is rejoined from the simplified words, so "repeat 3 100 frame 22" runs
            // "frame 22" three times with two 100 ms pauses in between.
            const QString inner = words.mid(3).join(u' ');
            for (int i = 0; i < times; ++i) {
                if (i > 0)
                    QThread::msleep(static_cast<unsigned long>(ms));
                // A quit inside the repeated command ends the whole session; repeat can also nest
                // through this recursion.
                if (!run(inner))
                    return false;
            }
        }
    } else if (command == u"match") {
        const int seconds = number(1);
        const int speed = number(2, 1);
        if (seconds < 10 || seconds > 3600 || speed < 1 || speed > 1000)
            error(QStringLiteral("match needs 10 to 3600 seconds and a speed of 1 to 1000"));
        else
            play(basketballMatch(seconds), speed, QStringLiteral("MATCH"));
    } else if (command == u"close") {
        // The close is answered with CLOSED; the help text says the program's port then hangs up.
        m_line.close();
        m_out(QStringLiteral("CLOSED"));
    } else {
        error(QStringLiteral("unknown command: ") + command);
    }
    return true;
}

} // namespace vistrel::console::simulator
