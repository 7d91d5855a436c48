/*
 * FakeConsole implements NetworkDisplayHost by handing out its own public fields, so a test fills
 * tables, project state and switches before it builds a NetworkDisplay, and afterwards reads the
 * recorded lists. FakeTimers is what delayTimers returns. It keeps the latest interval for each
 * kind and also every call in order.
 */
#pragma once
// A console without a window for the network-display reader: what it sends,
// activates, sets on the delay timers and writes to its memos is recorded.

#include "console/inputs/network_display.h"

#include <QStringList>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vistrel::test {

using namespace vistrel::console;

// The delay timers do nothing here: starts and stops are only recorded, and stopAllDelayTimers
// only counts how often it was called.
struct FakeTimers : ResultDelayTimers {
    void setDelayInterval(TimerKind kind, int ms) override {
        intervals[kind] = ms;
        calls.push_back({kind, ms});
    }
    // Gives -1 for a kind that was never set, so a test can tell an untouched kind from one that
    // was set to 0.
    int delayInterval(TimerKind kind) const override {
        const auto it = intervals.find(kind);
        return it == intervals.end() ? -1 : it->second;
    }
    void startDelayTimer(TimerKind kind, int index) override { starts.push_back({kind, index}); }
    void stopDelayTimer(TimerKind kind, int index) override { stopped.push_back({kind, index}); }
    void stopAllDelayTimers() override { ++stops; }

    std::map<TimerKind, int> intervals;
    // Every setDelayInterval call in order, with repeats kept, while intervals holds only the last
    // value for each kind.
    std::vector<std::pair<TimerKind, int>> calls;
    std::vector<std::pair<TimerKind, int>> starts;
    std::vector<std::pair<TimerKind, int>> stopped;
    int stops = 0;
};

struct FakeConsole : NetworkDisplayHost {
    // The store starts with CompetitorCount default competitors, so tests can index it directly,
    // for example store[999].
    FakeConsole() : store(CompetitorCount) {}
    void send(const QString& command) override { sent << command; }
    DesignBindings& bindings() override { return tables; }
    ProjectState& project() override { return state; }
    std::vector<TCompetitor>& competitors() override { return store; }
    void activateDesign(int index) override {
        // The throw comes before the index is recorded, so activated lists only the activations
        // that succeeded.
        if (failActivation)
            throw std::runtime_error("Design file missing");
        activated.push_back(index);
    }
    ResultDelayTimers* delayTimers() override { return &timers; }
    QString workDir() const override { return work; }
    int timePrecision() const override { return precision; }
    QString swimDistanceUnit() const override { return unit; }
    bool debugShown() const override { return debug; }
    void addDllMemoLine(const QString& line) override { dllMemo << line; }
    void addMemo2Line(const QString& line) override { memo2 << line; }

    DesignBindings tables;
    ProjectState state;
    std::vector<TCompetitor> store;
    FakeTimers timers;
    QStringList sent;
    QStringList dllMemo;
    QStringList memo2;
    std::vector<int> activated;
    QString work;
    int precision = 2;
    QString unit = QStringLiteral("m");
    // Debug starts on, so the reader's echo into dllMemo is recorded unless a test turns it off.
    bool debug = true;
    bool failActivation = false;
};

} // namespace vistrel::test
