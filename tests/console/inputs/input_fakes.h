/*
 * Supplies recording fakes for the serial input tests. RecordingHost logs every call the input
 * code makes on the form, both into per-kind fields and into one ordered events list.
 * RecordingClient keeps every framed packet and can throw on demand, and FakePort simulates
 * opening a serial port by number. waitUntil and spin run the event loop for tests that rely on
 * real timers.
 */
#pragma once
// Recording stand-ins for what the serial inputs call: the main form (host),
// the framer's client and the serial port.

#include "console/core/serial_port_control.h"
#include "console/inputs/input_host.h"
#include "console/inputs/mbx_framer.h"
#include "tests/console/core/qstring_print.h"
#include "tests/support/event_loop.h"
#include "tests/support/time_bounds.h"

#include <QByteArray>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

namespace vistrel::test {

// The event loop until done() or the time is up, and for a while.
template <typename F> bool waitUntil(F done, int ms = HangMs) {
    // Forwards to pumpUntil, with HangMs as the default limit.
    return pumpUntil(done, ms);
}
inline void spin(int ms) {
    pumpFor(ms);
}

// Unlike GameRig::packet, no spaces are removed here before decoding.
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

struct RecordedBox {
    QString caption;
    QString text;
    unsigned flags;
};

class RecordingHost : public console::InputHost {
public:
    // Both flags start true, so debug output and the console's game mode are on unless a test
    // turns them off.
    bool debug = true;
    bool mbx = true;
    QStringList lines;
    std::map<console::DebugLabel, QString> labels;
    int beeps = 0;
    QStringList commands;
    std::vector<int> brightness;
    std::vector<RecordedBox> boxes;
    std::map<QString, int> written; // "key|name" -> value
    // Everything in order, for checks of sequence.
    QStringList events;

    bool debugShown() const override { return debug; }
    bool mbxModeChecked() const override { return mbx; }
    void addSerialEventLine(const QString& line) override {
        lines << line;
        events << "line " + line;
    }
    void setDebugLabelText(console::DebugLabel label, const QString& text) override {
        labels[label] = text;
        events << "label " + console::debugLabelName(label) + " " + text;
    }
    void beep() override {
        ++beeps;
        events << "beep";
    }
    void send(const QString& command) override {
        commands << command;
        events << "send " + command;
    }
    void setBrightnessPosition(int position) override {
        brightness.push_back(position);
        events << "brightness " + QString::number(position);
    }
    int showMessageBox(const QString& text, const QString& caption, unsigned flags) override {
        boxes.push_back({caption, text, flags});
        events << "box " + caption + " | " + text;
        // Every box is answered at once with 1, so code that asks the user goes on without
        // blocking.
        return 1;
    }
    void writeInteger(const QString& key, const QString& name, int value) override {
        written[key + "|" + name] = value;
        events << "write " + name + " " + QString::number(value);
    }
    // Reads back what writeInteger stored, so the game sees its own settings, and tests can preset
    // a value in written before a packet.
    int readInteger(const QString& key, const QString& name, int def) override {
        const auto it = written.find(key + "|" + name);
        return it == written.end() ? def : it->second;
    }
};

// The framer's client: records every packet; can be told to raise.
class RecordingClient : public console::FramerClient {
public:
    std::vector<QByteArray> primary;
    std::vector<QByteArray> secondary;
    bool throwPrimary = false;
    bool throwSecondary = false;

    // Records before throwing, so a test still sees the packet when the call raises.
    void EvaluateConsolePacket(const unsigned char* packet, int length) override {
        primary.emplace_back(reinterpret_cast<const char*>(packet), length);
        if (throwPrimary)
            throw std::runtime_error("primary");
    }
    void EvaluateSecondaryPacket(const unsigned char* packet, int count) override {
        secondary.emplace_back(reinterpret_cast<const char*>(packet), count);
        // Throws an int rather than a std::exception.
        if (throwSecondary)
            throw 42;
    }
};

// A serial port without a device: opening succeeds unless the number is
// listed as failing.
class FakePort : public console::SerialPortControl {
public:
    std::vector<int> failing;
    bool open = false;
    int port = 1;
    int baud = 2400;
    QStringList calls;

    bool ok() const override { return open; }
    int Port() const override { return port; }
    void setPort(int number) override {
        port = number;
        calls << "port " + QString::number(number);
    }
    int Baud() const override { return baud; }
    void setBaud(int value) override {
        baud = value;
        calls << "baud " + QString::number(value);
    }
    // Fails only when the current port number is listed in failing; on failure, the open flag
    // keeps its previous value.
    console::OpenResult Open() override {
        calls << "open";
        for (int f : failing)
            if (f == port)
                return {false, "/dev/none", "No such file or directory"};
        open = true;
        return {true, "/dev/fake", {}};
    }
    void Close() override {
        calls << "close";
        open = false;
    }
};

} // namespace vistrel::test
