// The roster and the fouls: a count-down step of the exclusions with the foul
// labels of a full design, a roster file loaded into a design with bound name
// labels, and how exactly a penalty lasts its time over a simulated match.
#include "bench/console/loopback_sender.h"
#include "console/core/display_command_sender.h"
#include "console/core/foul_countdown.h"
#include "console/core/foul_display.h"
#include "console/core/roster_file.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <benchmark/benchmark.h>

using namespace vistrel::console;

namespace {

using Loopback = vistrel::bench::LoopbackSender;

class Fouls : public PersonalFoulSource {
public:
    QString foulText(Team, int row) const override { return QString::number(row % 6); }
    int foulPosition(Team, int row) const override { return row % 6; }
    int maxPersonalFouls() const override { return 5; }
};

class NoTimers : public LabelBlink::Timers {
public:
    void setBlinkTimer(TimerKind, int, bool) override {}
};

// A FoulTimer step with 32 running and 32 queued exclusions per team and
// all 150 labels bound to personal fouls and penalties of both teams.
void BM_FoulTimerStep(benchmark::State& state) {
    Loopback l;
    DesignBindings bindings;
    for (int i = 0; i < LabelCount; ++i)
        bindings.DesignLabelTable[size_t(i)] = {0, 62 + i % 17, 6 + i % 2, 0};
    bindings.MaxLabelIndex = LabelCount - 1;
    Roster roster(bindings, [](const QString&) {});
    Exclusions ex(roster);
    ex.options.MaxTeamFouls = 999;
    Fouls fouls;
    std::array<int, LabelCount> counts{};
    NoTimers timers;
    LabelBlink blink(counts, timers, [&](const QString& c) { l.sender.SendDisplayCommand(c); });
    FoulDisplay display(bindings, fouls, ex, blink, [&](const QString& c) { l.sender.SendDisplayCommand(c); });
    const auto shows = [&](int label, QStringView property, QStringView value) {
        return l.sender.showsAlready(label, property, value);
    };
    display.setShowsAlready(shows);
    ex.send = [&] { display.SendFoulLabels(); };
    const auto fill = [&] {
        ex.reset();
        for (Team t : {Team::Home, Team::Guest})
            for (int n = 0; n < 2 * ExclusionPlaces; ++n) {
                ex.setFoulKind(FoulKind::Min4);
                ex.FoulUDClick(t, n < ExclusionPlaces ? n + 1 : n % 18 + 1, StepDirection::Up);
            }
    };
    fill();
    int steps = 0;
    for (auto _ : state) {
        ex.FoulTimerTimer(1000, false);
        if (++steps % 1000 == 0) {
            state.PauseTiming();
            l.drain();
            fill();
            state.ResumeTiming();
        }
    }
    l.drain();
    state.counters["running"] = ex.team(Team::Home).Exclusions.count();
}
BENCHMARK(BM_FoulTimerStep)->Unit(benchmark::kMicrosecond);

// Loading a roster file (74 fields) into a design with 40 bound name and
// number labels, the change cache on: the two files differ in every field,
// so every label changes once per load.
void BM_LoadRoster(benchmark::State& state) {
    QTemporaryDir dir;
    Loopback l;
    DesignBindings bindings;
    for (int i = 0; i < 40; ++i) {
        const int content = i < 2 ? 85 : i < 20 ? 4 + i % 4 : 86;
        bindings.DesignLabelTable[size_t(i)] = {0, content, 6 + i % 2, i % 18};
    }
    bindings.MaxLabelIndex = 39;
    Roster roster(bindings, [&](const QString& c) { l.sender.SendDisplayCommand(c); });
    roster.setShowsAlready(
        [&](int label, QStringView property, QStringView value) { return l.sender.showsAlready(label, property, value); });
    class NoDialogs : public RosterFileHost {
        QString saveDialog(const QString&) override { return {}; }
        QString openDialog(const QString&) override { return {}; }
    } host;
    RosterFiles files(roster, host);
    QStringList paths;
    for (const char* team : {"Lions", "Tigers"}) {
        for (const RosterField& f : Roster::fileOrder())
            roster.setText(f, QStringLiteral("%1 %2").arg(QLatin1String(team), f.objectName()));
        paths << dir.filePath(QStringLiteral("%1.ply").arg(QLatin1String(team)));
        files.SavePlayerFile(paths.last());
    }
    files.LoadPlayerFile(paths[0]);
    l.drain();
    int loads = 0;
    long long datagrams = 0;
    for (auto _ : state) {
        files.LoadPlayerFile(paths[++loads % 2]);
        state.PauseTiming();
        datagrams += l.drain();
        state.ResumeTiming();
    }
    state.counters["datagrams_per_load"] = double(datagrams) / std::max(loads, 1);
}
BENCHMARK(BM_LoadRoster)->Unit(benchmark::kMicrosecond);

// Two minutes of a match, simulated: the clock runs and stops, FoulTimer
// ticks every 100 ms (a precise timer, each tick late by 0..2 ms), 20 s
// exclusions come during play. How much later than 20 s of running game
// clock each one ends.
void BM_PenaltyAccuracy(benchmark::State& state) {
    constexpr qint64 Ms = 1000000;
    double worst = 0, total = 0;
    int ended = 0;
    for (auto _ : state) {
        DesignBindings bindings;
        Roster roster(bindings, [](const QString&) {});
        Exclusions ex(roster);
        ex.options.MaxTeamFouls = 999;
        qint64 now = 0, gameTime = 0, t = 0;
        FoulCountdown countdown(ex, [&] { return now; });
        QRandomGenerator rng(7);
        struct Penalty {
            Team team;
            int row;
            qint64 start, end = -1;
        };
        std::vector<Penalty> penalties;
        bool runs = false;
        qint64 tickBase = 0, nextTick = 0, nextToggle = 0, nextFoul = 2000 * Ms;
        int row = 1, tickCount = 0;
        const qint64 end = 120000 * Ms;
        while (t < end) {
            const qint64 next = std::min({runs ? nextTick : end, nextToggle, nextFoul});
            if (runs)
                gameTime += next - t;
            now += next - t;
            t = next;
            if (t == nextToggle) {
                runs = !runs;
                if (runs) {
                    countdown.start();
                    tickBase = t;
                    tickCount = 1;
                    nextTick = tickBase + 100 * Ms + qint64(rng.bounded(3)) * Ms;
                } else {
                    countdown.stop();
                }
                nextToggle = t + (runs ? 17000 : 2500) * Ms + qint64(rng.bounded(4000)) * Ms;
            } else if (runs && t == nextTick) {
                countdown.FoulTimerTimer();
                ++tickCount;
                nextTick = tickBase + tickCount * 100 * Ms + qint64(rng.bounded(3)) * Ms;
            } else if (t == nextFoul) {
                if (runs && row <= RosterRows) {
                    const Team team = row % 2 ? Team::Home : Team::Guest;
                    ex.FoulUDClick(team, row, StepDirection::Up);
                    penalties.push_back({team, row++, gameTime});
                }
                nextFoul = t + qint64(3000 + rng.bounded(4000)) * Ms;
            }
            for (Penalty& p : penalties)
                if (p.end < 0 && ex.team(p.team).Exclusions.indexOfPlayer(p.row) < 0)
                    p.end = gameTime;
        }
        for (const Penalty& p : penalties) {
            if (p.end < 0)
                continue;
            const double late = double(p.end - p.start - 20000 * Ms) / Ms;
            worst = std::max(worst, late);
            total += late;
            ++ended;
        }
    }
    state.counters["worst_late_ms"] = worst;
    state.counters["mean_late_ms"] = ended ? total / ended : 0;
    state.counters["penalties"] = double(ended) / double(state.iterations());
}
BENCHMARK(BM_PenaltyAccuracy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
