// The result delay timers: what each handler sends and writes when it
// fires, the result row it clears, which timers it stops, and starting,
// stopping and intervals on the real timers.
#include "common/regtools.h"
#include "console/core/delay_timers.h"
#include "datagram_recorder.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "tests/support/time_bounds.h"

#include <QElapsedTimer>
#include <QFile>

using namespace vistrel::console;

namespace {

// Every send and SerEvents line in the order they came.
class RecordingDelayHost : public DelayTimerHost {
public:
    QStringList calls;
    bool debug = true;
    bool showReaction = false;
    void send(const QString& command) override { calls << "send " + command; }
    bool debugShown() const override { return debug; }
    void addSerialEventLine(const QString& line) override { calls << "serial " + line; }
    bool showReactionTimeOnLaneTime() const override { return showReaction; }
};

// A lane-oriented design: place row 3 (labels 1, 2, 3 results, 9 and 13
// other contents; unbound labels are a row of their own), a row of one result (11), a row in another change event
// (7, same position and number as the first), a competitor-list reaction
// time (8) and a place row with a reaction time (15 with 4 and 5).
DesignBindings laneDesign() {
    DesignBindings b;
    const auto bind = [&](int label, int ce, int content, int position, int number) {
        b.DesignLabelTable[size_t(label)] = {ce, content, position, number};
    };
    bind(1, 0, 4, 0, 2);
    bind(2, 0, 40, 0, 2);
    bind(3, 0, 103, 0, 2);
    bind(9, 0, 121, 0, 2);
    bind(13, 0, 2, 0, 2);
    bind(7, 1, 40, 0, 2);
    bind(11, 0, 40, 0, 1);
    bind(8, 0, 96, 5, 1);
    bind(15, 0, 96, 0, 3);
    bind(4, 0, 4, 0, 3);
    bind(5, 0, 133, 0, 3);
    b.MaxLabelIndex = 20;
    return b;
}

class DelayTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(vistrel::platform::Registry::settingsFilePath());
        timers.create(reg, [this](TimerKind kind, int index) { delays.onTimer(kind, index); });
        delays.setHost(&host);
    }
    void startAll(TimerKind kind, std::initializer_list<int> indexes) {
        for (int i : indexes) {
            timers.timer(kind, i)->setInterval(60000);
            delays.start(kind, i);
        }
    }
    QList<int> runningOf(TimerKind kind) const {
        QList<int> on;
        for (int i = 0; i < timerCount(kind); ++i)
            if (delays.running(kind, i))
                on << i;
        return on;
    }

    TRegTools reg;
    RunTimeTimers timers;
    DesignBindings bindings = laneDesign();
    DelayTimers delays{timers, bindings};
    RecordingDelayHost host;
};

using K = TimerKind;

struct FireCase {
    const char* name;
    TimerKind kind;
    int index;
    bool debug;
    bool showReaction;
    QStringList calls;
};

const QString T = QStringLiteral("send Label %1 Text ");

const FireCase FireCases[] = {
    {"lane time clears the results of its row",
     K::DelayTimeLaneTime,
     2,
     true,
     false,
     {T.arg(2), "serial DelayTimeLaneTimeTimerOnTimer: LabelNo2", T.arg(1), T.arg(2), T.arg(3)}},
    {"lane time row of one label",
     K::DelayTimeLaneTime,
     11,
     true,
     false,
     {T.arg(11), "serial DelayTimeLaneTimeTimerOnTimer: LabelNo11", T.arg(11)}},
    {"reaction time of the competitor list clears and hides alone",
     K::DelayTimeReactionTime,
     8,
     true,
     false,
     {T.arg(8), "send Label 8 Visible 0", "serial DelayTimeReactionTimeTimerOnTimerDelayTimeReactionTimeTimer8"}},
    {"reaction time stays visible with the switch on", K::DelayTimeReactionTime, 8, false, true, {T.arg(8)}},
    {"reaction time clears every content of its row",
     K::DelayTimeReactionTime,
     15,
     false,
     false,
     {T.arg(15), "send Label 15 Visible 0", T.arg(4), T.arg(5), T.arg(15)}},
    {"intermediate time writes a line per label of its row",
     K::DelayTimeIntermediateTime,
     11,
     true,
     false,
     {T.arg(11), T.arg(11), "serial DelayTimeIntermediateTimeTimerOnTimerDelayTimeIntermediateTimeTimer11"}},
    {"intermediate time of the competitor list writes no line",
     K::DelayTimeIntermediateTime,
     8,
     true,
     false,
     {T.arg(8)}},
    {"finish time clears all contents of its row",
     K::DelayTimeFinishTime,
     1,
     true,
     false,
     {T.arg(1), "serial DelayTimeFinishTimeTimerOnTimerDelayTimeFinishTimeTimer1", T.arg(1), T.arg(2), T.arg(3),
      T.arg(9), T.arg(13)}},
    {"total time without the Debug tab", K::DelayTimeTotalTime, 11, false, false, {T.arg(11), T.arg(11)}},
    {"image hides its flag",
     K::DelayTimeLaneTimeImage,
     3,
     true,
     false,
     {"send Image 3 Visible 0", "serial DelayTimeLaneTimeImageTimerOnTimer: ImageNo3"}},
    {"label above the design's labels does nothing", K::DelayTimeLaneTime, 21, true, false, {}},
    {"image index out of range does nothing", K::DelayTimeLaneTimeImage, 25, true, false, {}},
};

} // namespace

TEST_F(DelayTimersTest, EachHandlerSendsAndWritesItsLines) {
    for (const FireCase& c : FireCases) {
        host.calls.clear();
        host.debug = c.debug;
        host.showReaction = c.showReaction;
        EXPECT_TRUE(delays.onTimer(c.kind, c.index)) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

// A label handler acts only for a label of the active design.
TEST_F(DelayTimersTest, LabelsUpToTheDesignsHighest) {
    const struct {
        int maxLabelIndex;
        int index;
        bool acts;
    } cases[] = {{149, 149, true}, {148, 149, false}, {20, 0, true}, {20, -1, false}, {149, 150, false}};
    for (const auto& c : cases) {
        bindings.MaxLabelIndex = c.maxLabelIndex;
        host.calls.clear();
        delays.onTimer(K::DelayTimeTotalTime, c.index);
        EXPECT_EQ(host.calls.contains(T.arg(c.index)), c.acts) << c.maxLabelIndex << " " << c.index;
    }
}

TEST_F(DelayTimersTest, OtherRunTimeTimersAreNotItsOwn) {
    EXPECT_FALSE(delays.onTimer(K::LabelBlinkOn, 2));
    EXPECT_FALSE(delays.onTimer(K::LabelEvent, 2));
    EXPECT_EQ(host.calls, QStringList{});
    timers.timer(K::LabelEvent, 2)->setInterval(60000);
    delays.start(K::LabelEvent, 2);
    EXPECT_FALSE(timers.timer(K::LabelEvent, 2)->enabled());
}

// The handler stops its own timer and those of the labels it clears in the
// same array; timers of other arrays and of labels it keeps go on.
TEST_F(DelayTimersTest, TheRowRuleStopsTheTimersOfTheLabelsItClears) {
    startAll(K::DelayTimeLaneTime, {1, 2, 3, 7, 9, 11});
    startAll(K::DelayTimeReactionTime, {1, 2});
    delays.onTimer(K::DelayTimeLaneTime, 2);
    EXPECT_EQ(runningOf(K::DelayTimeLaneTime), (QList<int>{7, 9, 11}));
    EXPECT_EQ(runningOf(K::DelayTimeReactionTime), (QList<int>{1, 2}));

    delays.onTimer(K::DelayTimeReactionTime, 1);
    EXPECT_EQ(runningOf(K::DelayTimeReactionTime), QList<int>{});

    // Outside the design: nothing, and the timer goes on.
    bindings.MaxLabelIndex = 10;
    delays.onTimer(K::DelayTimeLaneTime, 11);
    EXPECT_EQ(runningOf(K::DelayTimeLaneTime), (QList<int>{7, 9, 11}));

    startAll(K::DelayTimeLaneTimeImage, {0, 4});
    delays.onTimer(K::DelayTimeLaneTimeImage, 4);
    EXPECT_EQ(runningOf(K::DelayTimeLaneTimeImage), QList<int>{0});
}

// On the real timers: the row clears one interval after the first start,
// however often the result is shown again meanwhile. The interval leaves a
// loaded machine's scheduler a second of slack on either side of the
// second start.
TEST_F(DelayTimersTest, AStartedTimerFiresOnceAfterItsFirstStart) {
    constexpr int Interval = 2000;
    delays.setInterval(K::DelayTimeLaneTime, Interval);
    QElapsedTimer clock;
    clock.start();
    delays.start(K::DelayTimeLaneTime, 2);
    delays.start(K::DelayTimeLaneTime, 3);
    vistrel::test::waitFor([&] { return !host.calls.isEmpty() || clock.elapsed() >= Interval / 2; });
    ASSERT_EQ(host.calls, QStringList{});
    const qint64 restarted = clock.elapsed();
    delays.start(K::DelayTimeLaneTime, 2);
    delays.start(K::DelayTimeLaneTime, 3);
    ASSERT_TRUE(vistrel::test::waitFor([&] { return !host.calls.isEmpty(); }, vistrel::test::HangMs));
    const qint64 fired = clock.elapsed();
    // A timer may fire up to 5 % early.
    EXPECT_GE(fired, Interval * 19 / 20);
    // A restarted count would fire a whole interval (less 5 %) after the
    // second start.
    EXPECT_LT(fired - restarted, Interval * 9 / 10) << fired << " " << restarted;
    // The first to fire cleared the row and stopped the other.
    QTest::qWait(Interval + 100);
    ASSERT_EQ(host.calls.size(), 5) << host.calls.join('|').toStdString();
    EXPECT_EQ(host.calls.mid(2), (QStringList{T.arg(1), T.arg(2), T.arg(3)}));
    EXPECT_EQ(runningOf(K::DelayTimeLaneTime), QList<int>{});
}

TEST_F(DelayTimersTest, IntervalZeroNeverStartsOrFires) {
    delays.setInterval(K::DelayTimeLaneTime, 0);
    delays.start(K::DelayTimeLaneTime, 2);
    delays.start(K::DelayTimeLaneTimeImage, 0);
    EXPECT_FALSE(delays.running(K::DelayTimeLaneTime, 2));
    EXPECT_FALSE(delays.running(K::DelayTimeLaneTimeImage, 0));
    // A running timer given 0 stops firing.
    delays.setInterval(K::DelayTimeReactionTime, 20);
    delays.start(K::DelayTimeReactionTime, 8);
    delays.setInterval(K::DelayTimeReactionTime, 0);
    QTest::qWait(80);
    EXPECT_EQ(host.calls, QStringList{});
}

TEST_F(DelayTimersTest, IntervalsPerKindLaneTimeAlsoForTheImages) {
    struct Case {
        TimerKind kind;
        int ms;
        TimerKind changed;
        int expected;
    } cases[] = {
        {K::DelayTimeLaneTime, 300, K::DelayTimeLaneTime, 300},
        {K::DelayTimeLaneTime, 300, K::DelayTimeLaneTimeImage, 300},
        {K::DelayTimeReactionTime, 700, K::DelayTimeReactionTime, 700},
        {K::DelayTimeReactionTime, -1, K::DelayTimeReactionTime, 700},
        {K::DelayTimeFinishTime, 900, K::DelayTimeFinishTime, 900},
        {K::DelayTimeTotalTime, 1100, K::DelayTimeTotalTime, 1100},
        {K::DelayTimeIntermediateTime, 0, K::DelayTimeIntermediateTime, 0},
    };
    for (const Case& c : cases) {
        delays.setInterval(c.kind, c.ms);
        for (int i = 0; i < timerCount(c.changed); ++i)
            ASSERT_EQ(timers.timer(c.changed, i)->interval(), c.expected) << int(c.kind) << " " << i;
    }
    // Each kind keeps its own.
    EXPECT_EQ(delays.interval(K::DelayTimeLaneTime), 300);
    EXPECT_EQ(delays.interval(K::DelayTimeFinishTime), 900);
    EXPECT_EQ(timers.interval(K::LabelBlinkOn), 500);
}

TEST(DelayTimersSettings, EachItemNamesItsLabelKind) {
    const std::pair<const char*, std::optional<TimerKind>> cases[] = {
        {"DelayTimeFinishTime", K::DelayTimeFinishTime},
        {"DelayTimeTotalTime", K::DelayTimeTotalTime},
        {"DelayTimeReactionTime", K::DelayTimeReactionTime},
        {"DelayTimeIntermediateTime", K::DelayTimeIntermediateTime},
        {"DelayTimeLaneTime", K::DelayTimeLaneTime},
        {"DelayTimeLaneTimeImage", std::nullopt},
        {"DelayTimeLaneTimeTimer", std::nullopt},
        {"delaytimelanetime", std::nullopt},
        {"DelayTimeLaneTime ", std::nullopt},
        {"LabelBlinkOn", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [item, kind] : cases)
        EXPECT_EQ(DelayTimers::kindOfSettingsItem(QString::fromLatin1(item)), kind) << item;
}

TEST_F(DelayTimersTest, StopAllStopsEveryDelayTimerAndNothingElse) {
    const TimerKind kinds[] = {K::DelayTimeFinishTime,       K::DelayTimeTotalTime, K::DelayTimeReactionTime,
                               K::DelayTimeIntermediateTime, K::DelayTimeLaneTime,  K::DelayTimeLaneTimeImage};
    for (TimerKind kind : kinds)
        for (int i = 0; i < timerCount(kind); ++i)
            startAll(kind, {i});
    timers.start(K::LabelEvent, 4, 60000);
    timers.start(K::LabelBlinkOn, 4, 60000);
    delays.stopAll();
    for (TimerKind kind : kinds)
        EXPECT_EQ(runningOf(kind), QList<int>{}) << int(kind);
    EXPECT_TRUE(timers.timer(K::LabelEvent, 4)->enabled());
    EXPECT_TRUE(timers.timer(K::LabelBlinkOn, 4)->enabled());
}

// Timers stopped by their handlers or one by one and started again, more
// often than there are timers: a "Heat" record still stops every one.
TEST_F(DelayTimersTest, StopAllStopsTimersStartedAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < LabelCount; ++i) {
            startAll(K::DelayTimeLaneTime, {i});
            startAll(K::DelayTimeReactionTime, {i});
            delays.stop(K::DelayTimeLaneTime, i);
            startAll(K::DelayTimeLaneTime, {i});
            delays.onTimer(K::DelayTimeReactionTime, i);
            startAll(K::DelayTimeReactionTime, {i});
        }
        startAll(K::DelayTimeLaneTimeImage, {0, 24});
        ASSERT_EQ(runningOf(K::DelayTimeLaneTime).size(), LabelCount);
        delays.stopAll();
        for (TimerKind kind : {K::DelayTimeLaneTime, K::DelayTimeReactionTime, K::DelayTimeLaneTimeImage})
            EXPECT_EQ(runningOf(kind), QList<int>{}) << round;
        // A few only.
        startAll(K::DelayTimeTotalTime, {3});
        delays.stop(K::DelayTimeTotalTime, 3);
        startAll(K::DelayTimeTotalTime, {3, 149});
        delays.stopAll();
        EXPECT_EQ(runningOf(K::DelayTimeTotalTime), QList<int>{}) << round;
    }
}

TEST_F(DelayTimersTest, WithoutHostOrTimersNothingIsSent) {
    delays.setHost(nullptr);
    startAll(K::DelayTimeLaneTime, {2});
    delays.onTimer(K::DelayTimeLaneTime, 2);
    EXPECT_FALSE(delays.running(K::DelayTimeLaneTime, 2));
    timers.destroy();
    delays.setHost(&host);
    delays.start(K::DelayTimeLaneTime, 2);
    delays.setInterval(K::DelayTimeLaneTime, 10);
    delays.stopAll();
    EXPECT_FALSE(delays.running(K::DelayTimeLaneTime, 2));
    EXPECT_EQ(delays.interval(K::DelayTimeLaneTime), 0);
    EXPECT_EQ(host.calls, QStringList{});
}
