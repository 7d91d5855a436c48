#pragma once
// What design activation, the script timers and the manual script need from
// the main form. Every operation defaults to doing nothing.

#include "console/core/design_text.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

enum class ScriptTimer { Start, Stop };

class ActivationHost {
public:
    virtual ~ActivationHost() = default;
    // One display command to the sender.
    virtual void send(const QString& command) { (void)command; }
    // The "Client File" command of an activated design, whose text is read
    // already: the sender primes its cache from it instead of reading the
    // file again.
    virtual void sendClientFile(const QString& command, const DesignText& design) {
        (void)design;
        send(command);
    }
    // The system's default beep: a line of a design or script failed.
    virtual void beep() {}
    // The client-size controls move as when the operator changes them.
    virtual void setClientWidth(int width) { (void)width; }
    virtual void setClientHeight(int height) { (void)height; }
    // Stops every per-label and image timer and clears the blink counts.
    virtual void stopLabelTimers() {}
    // The roster's names to the labels bound to them.
    virtual void sendNamesToLabels() {}
    // A label's clock timer (re)started with an interval, or stopped.
    virtual void startLabelEventTimer(int label, int intervalMs) { (void)label, (void)intervalMs; }
    virtual void stopLabelEventTimer(int label) { (void)label; }
    // The start delay and the lifetime of the active entry.
    virtual void startScriptTimer(ScriptTimer timer, int intervalMs) { (void)timer, (void)intervalMs; }
    virtual void stopScriptTimer(ScriptTimer timer) { (void)timer; }
    // The activated design into the Manual Control memo.
    virtual void showScript(const DesignText& design) { (void)design; }
    // The Debug tab: asked before anything is formatted for it.
    virtual bool debugShown() const { return false; }
    // A line for the event memo (choices by event).
    virtual void addEventLine(const QString& line) { (void)line; }
    // A line for the serial-events memo.
    virtual void addSerialEventLine(const QString& line) { (void)line; }
};

} // namespace vistrel::console
