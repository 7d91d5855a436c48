/*
 * A test host for ActivationHost: every override adds a short text line to calls, in call order,
 * so a test can compare the whole sequence or pick part of it with only(). send also keeps the
 * bare command in sent and passes it on to forward when one is set. beep also counts into beeps,
 * and debug sets what debugShown returns.
 */
#pragma once
// An activation host that records every call as a line of text.

#include "console/core/activation_host.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace vistrel::test {

class RecordingActivationHost : public console::ActivationHost {
public:
    QStringList calls;
    QStringList sent;
    int beeps = 0;
    bool debug = false;
    // Where sent commands go besides the record (a real sender).
    std::function<void(const QString&)> forward;

    // With no forward set, a command goes only into sent and calls.
    void send(const QString& command) override {
        sent << command;
        calls << "send " + command;
        if (forward)
            forward(command);
    }
    void beep() override {
        ++beeps;
        calls << "beep";
    }
    void setClientWidth(int w) override { calls << QStringLiteral("width %1").arg(w); }
    void setClientHeight(int h) override { calls << QStringLiteral("height %1").arg(h); }
    void stopLabelTimers() override { calls << "stop label timers"; }
    void sendNamesToLabels() override { calls << "names"; }
    // A label clock is written as "clock <label> <ms>" and its stop as "clock <label> off".
    void startLabelEventTimer(int label, int ms) override { calls << QStringLiteral("clock %1 %2").arg(label).arg(ms); }
    void stopLabelEventTimer(int label) override { calls << QStringLiteral("clock %1 off").arg(label); }
    void startScriptTimer(console::ScriptTimer t, int ms) override {
        calls << QStringLiteral("%1 timer %2").arg(t == console::ScriptTimer::Start ? "start" : "stop").arg(ms);
    }
    void stopScriptTimer(console::ScriptTimer t) override {
        calls << QStringLiteral("%1 timer off").arg(t == console::ScriptTimer::Start ? "start" : "stop");
    }
    // Only the script's line count is recorded, not its text.
    void showScript(const console::DesignText& design) override {
        calls << QStringLiteral("script %1").arg(design.lineCount());
    }
    bool debugShown() const override { return debug; }
    void addEventLine(const QString& line) override { calls << "event " + line; }
    void addSerialEventLine(const QString& line) override { calls << "serial " + line; }

    // The calls that match a prefix.
    QStringList only(const QString& prefix) const { return calls.filter(QRegularExpression("^" + prefix)); }
};

} // namespace vistrel::test
