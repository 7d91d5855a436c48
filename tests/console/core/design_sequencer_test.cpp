// Activating entries of a project: what reaches the clients and the host,
// entries chosen by event, start delays, lifetimes and keys.
#include "console/core/design_sequencer.h"
#include "datagram_recorder.h"
#include "platform/text_file.h"
#include "platform/timer.h"
#include "recording_host.h"

#include <QDir>
#include <QTemporaryDir>

using namespace vistrel::console;
namespace platform = vistrel::platform;
using vistrel::test::RecordingActivationHost;

namespace {

// Each test gets a temporary work folder with a Designs subfolder, a fresh project and state, and
// a sequencer that holds references to them.
class Sequencing : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dir.path()).mkpath("Designs");
        // The trailing slash makes WorkDir a folder prefix; Client File commands carry the path
        // relative to it, such as "Designs/Score.txt".
        sequencer.WorkDir = dir.path() + "/";
    }
    QString writeDesign(const QString& name, const QStringList& lines) {
        const QString path = dir.filePath("Designs/" + name);
        platform::writeLines(path, lines, platform::TextEncoding::Utf16Bom);
        return path;
    }
    void setEntry(int i, const QString& design, int startEvent = 0, int startTimer = 0, int stopEvent = 0,
                  int stopTimer = 0) {
        // The fields are, in order: design path, start event, start delay, stop event and
        // lifetime. A zero delay shows the entry at once; a non-zero delay waits for
        // StartScriptTimerTimer.
        project.DesignTable[i] = {design, startEvent, startTimer, stopEvent, stopTimer};
    }

    QTemporaryDir dir;
    ProjectState project;
    DesignBindings bindings;
    LabelValueCache cache;
    FoulColours colours;
    RecordingActivationHost host;
    DesignSequencer sequencer{project, bindings, cache, colours, host};
};

// Six lines: a clear, label 3's text primed, a foul colour for label 2, and labels 2, 4 and 7
// bound, with label 7 a hidden reaction-time label.
const QStringList BoundDesign = {"Client Clear",
                                 "Label 3 Text 0:00",
                                 "Label 2 FontColor 65535",
                                 "Label 2 Settings 0 62 6 0",
                                 "Label 4 Settings 1 1 0 9",
                                 "Label 7 Settings 0 96 5 0"};

} // namespace

TEST_F(Sequencing, ImmediateEntryIsShownBoundAndTimed) {
    setEntry(0, writeDesign("Score.txt", BoundDesign), 0, 0, 1, 10000);
    // The preset 99 must be replaced by 7, the highest label the design binds.
    bindings.MaxLabelIndex = 99;
    project.CurrentDesign = 0;
    sequencer.ActivateDesign(0);
    // Both script timers are switched off first and the 6-line script is loaded. Then the file is
    // sent and the line pass runs: the clear stops the label timers and the hide goes out. Names
    // are reported, and labels 0 to 7 each get a clock call, with only label 4 (bound by "Settings
    // 1 1 0 9") getting a value. The lifetime timer starts last.
    EXPECT_EQ(host.calls,
              QStringList({"start timer off", "stop timer off", "script 6", "send Client File Designs/Score.txt",
                           "stop label timers", "send Label 7 Visible 0", "names", "clock 0 off", "clock 1 off",
                           "clock 2 off", "clock 3 off", "clock 4 1000", "clock 5 off", "clock 6 off", "clock 7 off",
                           "stop timer 10000"}));
    EXPECT_EQ(bindings.MaxLabelIndex, 7);
    EXPECT_EQ(cache.TextCache[3], "0:00");
    EXPECT_EQ(colours.PersonalFoulColor, 65535);
    EXPECT_EQ(sequencer.Script().lines(), BoundDesign);
}

TEST_F(Sequencing, MissingDesignStopsTheScriptTimersAndChangesNothingElse) {
    // The entry shown before waits for its start delay and its lifetime: a
    // delay left running would later show the missing entry with these lines.
    setEntry(0, writeDesign("Score.txt", BoundDesign), 1, 2000, 1, 9000);
    // Activating, firing the start delay and activating again leaves entry 0's delay and lifetime
    // running when the missing entry comes.
    sequencer.ActivateDesign(0);
    sequencer.StartScriptTimerTimer();
    sequencer.ActivateDesign(0);
    host.calls.clear();
    const DesignBindings before = bindings;
    const LabelValueCache cacheBefore = cache;
    setEntry(1, dir.filePath("Designs/Gone.txt"), 0, 0, 1, 500);
    project.CurrentDesign = 1;
    // Only the two timers are switched off; the bindings, cache and loaded script stay those of
    // entry 0.
    sequencer.ActivateDesign(1);
    EXPECT_EQ(host.calls, QStringList({"start timer off", "stop timer off"}));
    EXPECT_EQ(bindings.MaxLabelIndex, before.MaxLabelIndex);
    EXPECT_EQ(bindings.DesignLabelTable, before.DesignLabelTable);
    EXPECT_EQ(cache, cacheBefore);
    EXPECT_EQ(sequencer.Script().lines(), BoundDesign);
}

TEST_F(Sequencing, EntryWithoutFileGivesWayToTheCurrentEvent) {
    setEntry(0, writeDesign("a.txt", {"Label 1 Text a"}));
    // Entry 2 starts with event 23, which matches CurrentEvent.
    setEntry(2, writeDesign("c.txt", {"Label 1 Text c"}), 23);
    project.CurrentEvent = 23;
    host.debug = true;
    // Entry 5 has no file, so the first entry whose start event equals CurrentEvent is activated
    // instead; debug mode reports the event to the host.
    sequencer.ActivateDesign(5);
    EXPECT_EQ(project.CurrentDesign, 2);
    EXPECT_TRUE(host.calls.contains("event 23"));
    EXPECT_EQ(host.sent.first(), "Client File Designs/c.txt");

    // No entry starts with the event: entry 0, whose start event is 0.
    host.calls.clear();
    host.sent.clear();
    project.CurrentEvent = 0;
    // An index below the table works the same way and, with event 0, picks entry 0.
    sequencer.ActivateDesign(-1);
    EXPECT_EQ(project.CurrentDesign, 0);
    EXPECT_EQ(host.sent.first(), "Client File Designs/a.txt");
}

TEST_F(Sequencing, TimerStartedEntryIsShownCompleteWhenItsDelayRunsOut) {
    setEntry(0, writeDesign("Score.txt", BoundDesign), 1, 2000, 1, 9000);
    bindings.MaxLabelIndex = 3;
    sequencer.ActivateDesign(0);
    // With a start delay the timers are set, but no file is sent and no line runs yet.
    EXPECT_EQ(host.calls,
              QStringList({"start timer off", "stop timer off", "script 6", "start timer 2000", "stop timer 9000"}));
    EXPECT_EQ(bindings.MaxLabelIndex, 3) << "the old design stays served until the new one shows";
    host.calls.clear();
    // When the delay runs out, the start timer is switched off before the design is sent and
    // bound.
    sequencer.StartScriptTimerTimer();
    EXPECT_EQ(host.calls.mid(0, 4), QStringList({"start timer off", "send Client File Designs/Score.txt",
                                                 "stop label timers", "send Label 7 Visible 0"}));
    EXPECT_TRUE(host.calls.contains("names"));
    EXPECT_TRUE(host.calls.contains("clock 4 1000"));
    EXPECT_EQ(bindings.MaxLabelIndex, 7);
    EXPECT_EQ(colours.PersonalFoulColor, 65535);
}

TEST_F(Sequencing, LifetimesCycleThroughTheEntriesInUse) {
    // Three entries a, b and c, each with stop event 1 and a lifetime of 1000.
    for (int i = 0; i < 3; ++i)
        setEntry(i, writeDesign(QStringLiteral("%1.txt").arg(char('a' + i)), {"Label 1 Text x"}), 0, 0, 1, 1000);
    sequencer.ActivateDesign(0);
    // Four lifetimes after the first activation give b, c, then a again (entry 3 is unused) and b:
    // five files in all.
    for (int i = 0; i < 4; ++i)
        sequencer.StopScriptTimerTimer();
    EXPECT_EQ(host.sent.filter("Client File"),
              QStringList({"Client File Designs/a.txt", "Client File Designs/b.txt", "Client File Designs/c.txt",
                           "Client File Designs/a.txt", "Client File Designs/b.txt"}));
    EXPECT_EQ(project.CurrentDesign, 1);
}

TEST_F(Sequencing, KeysMoveBetweenEntries) {
    setEntry(0, writeDesign("a.txt", {}), 0);
    setEntry(1, writeDesign("b.txt", {}), 24);
    // PageDown moves to the next entry in use and takes its start event.
    sequencer.PageDown();
    EXPECT_EQ(project.CurrentDesign, 1);
    EXPECT_EQ(project.CurrentEvent, 24);
    sequencer.PageDown(); // past the last entry in use: entry 0, event kept
    EXPECT_EQ(project.CurrentDesign, 0);
    EXPECT_EQ(project.CurrentEvent, 24);
    host.sent.clear();
    sequencer.PageUp(); // at entry 0: nothing
    EXPECT_TRUE(host.sent.isEmpty());
    project.CurrentDesign = 1;
    sequencer.PageUp();
    EXPECT_EQ(host.sent, QStringList({"Client File Designs/a.txt"}));
    EXPECT_EQ(project.CurrentEvent, 0);
    // F12 goes to entry 0 and sends it again.
    sequencer.F12();
    EXPECT_EQ(host.sent.size(), 2);
}

TEST(DesignChoice, RulesOnTheTable) {
    // Entries 0, 1 and 255 are in use; 2 to 254 are empty.
    DesignTableArray table{};
    table[0] = {"a", 0, 0, 0, 0};
    table[1] = {"b", 23, 0, 0, 0};
    table[255] = {"z", 33, 0, 0, 0};
    EXPECT_EQ(PageDownChoice(table, 0), (DesignChoice{1, 23}));
    // Entry 2 is empty, so from entry 1 PageDown wraps to 0 with no event instead of searching on
    // to 255.
    EXPECT_EQ(PageDownChoice(table, 1), (DesignChoice{0, std::nullopt}));
    // Only the next index is looked at: 254 itself is empty, but 255 is in use.
    EXPECT_EQ(PageDownChoice(table, 254), (DesignChoice{255, 33}));
    EXPECT_EQ(PageDownChoice(table, 255), (DesignChoice{0, std::nullopt}));
    EXPECT_EQ(PageUpChoice(table, 0), std::nullopt);
    EXPECT_EQ(PageUpChoice(table, 2), (DesignChoice{1, 23}));
    // F12 picks entry 0 with no event change if that entry is in use; an empty entry 0 gives
    // nothing.
    EXPECT_EQ(F12Choice(table), (DesignChoice{0, std::nullopt}));
    table[0] = {};
    EXPECT_EQ(F12Choice(table), std::nullopt);
    // The search runs from the start, and entry 255 is the first with event 33.
    EXPECT_EQ(FirstEntryWithStartEvent(table, 33), 255);
    EXPECT_EQ(FirstEntryWithStartEvent(table, 0), 0) << "an unused entry has start event 0";
    EXPECT_EQ(FirstEntryWithStartEvent(table, 5), std::nullopt);
    EXPECT_EQ(NextDesignIndex(254), 255);
    EXPECT_EQ(NextDesignIndex(255), 0);
}

TEST_F(Sequencing, DatagramsOfAnActivationThroughTheSender) {
    vistrel::test::LoopbackSender s;
    s.sender.currentDirectory = [&] { return dir.path(); };
    // The sequencer's host forwards to a real sender, so the datagrams it sends are recorded.
    host.forward = [&](const QString& c) { s.sender.SendDisplayCommand(c); };
    s.cache.TextCache[3] = "12";
    // A second sequencer on the sender's cache, so the design's primed values land where the
    // sender compares.
    DesignSequencer real(project, bindings, s.cache, colours, host);
    // WorkDir has no trailing slash here, yet the Client File path is still expected to be
    // relative, "Designs/Score.txt".
    real.WorkDir = dir.path();
    setEntry(0, writeDesign("Score.txt", {"client clear", "Label 3 Text 0:00", "Label 4 Text Home Team",
                                          "Label 7 Settings 0 96 5 0"}));
    real.ActivateDesign(0);
    // These are sent after the activation. The two primed texts match the cache; Visible 0 repeats
    // the one the activation sent; "12" differs from the primed "0:00".
    for (const char* c : {"Label 3 Text 0:00", "Label 4 Text Home Team", "Label 7 Visible 0", "Label 3 Text 12"})
        s.sender.SendDisplayCommand(c);
    // The primed values are dropped; a Visible command let through never
    // drops the next one.
    EXPECT_EQ(s.take(), QStringList({"Client File Designs/Score.txt", "Label 7 Visible 0", "Label 7 Visible 0",
                                     "Label 3 Text 12"}));
}
