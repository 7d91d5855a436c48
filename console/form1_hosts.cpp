// What the console core asks of the main form, answered with its controls
// and its run-time state.
#include "console/form1_hosts.h"

#include "common/up_down.h"
#include "console/core/console_run.h"
#include "platform/text_file.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vistrel::console {

// Builds the two batching feeds over DLLMemo and Memo2; m_delayTimers is not set here and stays
// empty.
TForm1::Hosts::Hosts(TForm1& form)
    : m_form(form), m_dllMemoFeed(std::make_unique<common::LogMemoFeed>(form.DLLMemo)),
      m_memo2Feed(std::make_unique<common::LogMemoFeed>(form.Memo2)) {}

TForm1::Hosts::~Hosts() = default;

// The send log counts as shown only while the Manual Control page is shown.
bool TForm1::Hosts::sendLogShown() const {
    return m_form.tabShown(m_form.ManualControl);
}

void TForm1::Hosts::addSendLogLine(const QString& line) {
    m_form.addMemoLine(m_form.Memo1, line);
}

void TForm1::Hosts::addDebugLine(const QString& line) {
    m_form.addMemoLine(m_form.DebugMemo, line);
}

bool TForm1::Hosts::debugShown() const {
    return m_form.tabShown(m_form.Debug);
}

// This and the other run-dependent calls do nothing when the form has no run.
void TForm1::Hosts::stopLabelTimers() {
    if (ConsoleRun* run = m_form.run())
        run->timers.stopLabelTimers();
}

void TForm1::Hosts::send(const QString& command) {
    m_form.SendDisplayCommand(command);
}

void TForm1::Hosts::beep() {
    QApplication::beep();
}

// The size goes through setUpDownPosition on the up-down, not straight into the window.
void TForm1::Hosts::setClientWidth(int width) {
    m_form.setUpDownPosition(m_form.ClientWidthUD, width);
}

void TForm1::Hosts::setClientHeight(int height) {
    m_form.setUpDownPosition(m_form.ClientHeightUD, height);
}

void TForm1::Hosts::sendNamesToLabels() {
    m_form.SendNamesToLabels();
}

void TForm1::Hosts::startLabelEventTimer(int label, int intervalMs) {
    if (ConsoleRun* run = m_form.run())
        run->timers.start(TimerKind::LabelEvent, label, intervalMs);
}

void TForm1::Hosts::stopLabelEventTimer(int label) {
    if (ConsoleRun* run = m_form.run())
        run->timers.stop(TimerKind::LabelEvent, label);
}

// Start selects StartScriptTimer and any other value StopScriptTimer; the interval is set before
// the timer is enabled.
void TForm1::Hosts::startScriptTimer(ScriptTimer timer, int intervalMs) {
    platform::Timer* t = timer == ScriptTimer::Start ? m_form.StartScriptTimer : m_form.StopScriptTimer;
    t->setInterval(intervalMs);
    t->setEnabled(true);
}

void TForm1::Hosts::stopScriptTimer(ScriptTimer timer) {
    (timer == ScriptTimer::Start ? m_form.StartScriptTimer : m_form.StopScriptTimer)->setEnabled(false);
}

void TForm1::Hosts::sendClientFile(const QString& command, const DesignText& design) {
    if (ConsoleRun* run = m_form.run())
        run->sender.SendClientFile(command, design);
}

void TForm1::Hosts::showScript(const DesignText& design) {
    m_form.showScript(design);
}

// Event lines go through the batching Memo2 feed, while serial event lines are written straight to
// SerEvents.
void TForm1::Hosts::addEventLine(const QString& line) {
    m_memo2Feed->add(line);
}

void TForm1::Hosts::addSerialEventLine(const QString& line) {
    m_form.addMemoLine(m_form.SerEvents, line);
}

// An empty directory leaves the current folder unchanged.
void TForm1::Hosts::setCurrentDirectory(const QString& dir) {
    if (!dir.isEmpty())
        QDir::setCurrent(dir);
}

void TForm1::Hosts::resetGameCounts() {
    m_form.ResetGameCounts();
}

void TForm1::Hosts::showProjectLines(const QStringList& lines) {
    // Cleared first so the memo shows only the given project lines.
    m_form.DebugMemo->clear();
    for (const QString& line : lines)
        m_form.addMemoLine(m_form.DebugMemo, line);
}

void TForm1::Hosts::activateDesign(int index) {
    m_form.ActivateDesign(index);
}

// The label is looked up by the object name debugLabelName gives; with no such child the text goes
// nowhere.
void TForm1::Hosts::setDebugLabelText(DebugLabel label, const QString& text) {
    if (auto* l = m_form.findChild<QLabel*>(debugLabelName(label)))
        l->setText(text);
}

bool TForm1::Hosts::showReactionTimeOnLaneTime() const {
    return m_form.ShowReactionTimeOnLaneTime;
}

bool TForm1::Hosts::mbxModeChecked() const {
    return m_form.MBXModeRB->isChecked();
}

void TForm1::Hosts::setBrightnessPosition(int position) {
    // A changed position runs BrightnessTBChange.
    m_form.BrightnessTB->setValue(position);
}

} // namespace vistrel::console
