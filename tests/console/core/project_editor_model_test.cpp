// The project editor's list and entries without the dialog.
#include "console/core/project_editor_model.h"
#include "qstring_print.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

const QString Work = QStringLiteral("/srv/vistrel/");

DesignTableArray tableOf(int count) {
    DesignTableArray t{};
    for (int i = 0; i < count; ++i)
        t[i] = {QStringLiteral("d%1.txt").arg(i), 0, 1000 + i, 0, 2000 + i};
    return t;
}

QStringList names(const ProjectEditorModel& m, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << m.Scripts()[i].FileName;
    return out;
}

} // namespace

// With row 2 selected, addScript puts the new entry at index 2 and moves d2.txt to d4.txt down by
// one, and the selection stays on row 2. With the last row (5) selected, the new entry goes after
// it, at 6, and the selection follows it there.
TEST(ProjectEditorModel, AddInsertsBeforeTheSelectionOrAppendsAfterTheLast) {
    DesignTableArray table = tableOf(5);
    ProjectEditorModel m;
    m.open(table, Work);
    m.show();
    m.select(2);
    ASSERT_TRUE(m.addScript(Work + "x.txt"));
    EXPECT_EQ(m.items(), QStringList({"d0.txt", "d1.txt", "x.txt", "d2.txt", "d3.txt", "d4.txt"}));
    EXPECT_EQ(names(m, 6), m.items());
    // A new entry gets events 0 and both timers 5000. The old d2.txt entry now sits at index 3,
    // which its start timer 1002 from tableOf shows.
    EXPECT_EQ(m.Scripts()[2], (TScriptProp{"x.txt", 0, 5000, 0, 5000}));
    EXPECT_EQ(m.Scripts()[3].StartTimer, 1002);
    EXPECT_EQ(m.view().selection, 2);

    m.select(5);
    m.addScript(Work + "Designs/y.txt");
    EXPECT_EQ(m.items().last(), "Designs/y.txt");
    EXPECT_EQ(m.view().selection, 6);
    EXPECT_EQ(names(m, 7), m.items());

    const QStringList lines = m.apply(table);
    EXPECT_EQ(lines.size(), 35);
    EXPECT_EQ(lines.mid(10, 5),
              QStringList({"Design 2 FileName x.txt", "Design 2 StartEvent 0", "Design 2 StartTimer 5000",
                           "Design 2 StopEvent 0", "Design 2 StopTimer 5000"}));
    EXPECT_EQ(table[6].FileName, "Designs/y.txt");
}

// Deleting row 1 removes d1.txt from both the list and the entries. The freed last entry, index 2,
// becomes an unnamed entry with 5000 timers, and the selection moves to row 0.
TEST(ProjectEditorModel, DeleteKeepsItemsAndEntriesPaired) {
    DesignTableArray table = tableOf(3);
    ProjectEditorModel m;
    m.open(table, Work);
    m.show();
    m.select(1);
    m.deleteScript();
    EXPECT_EQ(m.items(), QStringList({"d0.txt", "d2.txt"}));
    EXPECT_EQ(names(m, 2), m.items());
    EXPECT_EQ(m.Scripts()[2], (TScriptProp{QString(), 0, 5000, 0, 5000}));
    EXPECT_EQ(m.view().selection, 0);
    // Two more deletes empty the list, which leaves no selection (-1) and Add still enabled.
    m.deleteScript();
    m.deleteScript();
    EXPECT_TRUE(m.items().isEmpty());
    EXPECT_EQ(m.view().selection, -1);
    EXPECT_TRUE(m.view().addEnabled);
    m.deleteScript(); // nothing selected: nothing happens
    EXPECT_TRUE(m.apply(table).isEmpty());
}

// Entry 1 has no file name, so open leaves it out of the list. The named entries move up to 0 and
// 1, and the unnamed entry moves behind them with its own values. Names under Work are cut to
// relative names in both the model and the table.
TEST(ProjectEditorModel, OpeningClosesGapsAndMakesNamesRelative) {
    DesignTableArray table{};
    table[0] = {Work + "Designs/a.txt", 0, 100, 0, 100};
    table[1] = {QString(), 33, 7, 0, 0}; // its design file was missing
    table[2] = {Work + "Designs/c.txt", 0, 300, 1, 3000};
    ProjectEditorModel m;
    m.open(table, Work);
    EXPECT_EQ(table[0].FileName, "Designs/a.txt") << "the design table gets the relative names too";
    EXPECT_EQ(m.items(), QStringList({"Designs/a.txt", "Designs/c.txt"}));
    EXPECT_EQ(m.Scripts()[1], (TScriptProp{"Designs/c.txt", 0, 300, 1, 3000}));
    EXPECT_EQ(m.Scripts()[2], (TScriptProp{QString(), 33, 7, 0, 0}));

    // The second item's stop timer lands on the entry that names its design.
    m.show();
    // Item 1 is now c.txt, so its stop timer edit lands on the entry that apply writes to
    // table[1].
    m.select(1);
    m.setStopTimerText("4500");
    m.apply(table);
    EXPECT_EQ(table[1], (TScriptProp{"Designs/c.txt", 0, 300, 1, 4500}));
}

// The shown entry 0 is clamped: start 100000 is stored and placed at 32000, and stop 5 is stored
// as 10 while its up-down position stays 5. Entry 1 is never selected, so its -3 stays.
TEST(ProjectEditorModel, TimersPassThroughTheUpDownsRange) {
    DesignTableArray table{};
    table[0] = {"a.txt", 1, 100000, 1, 5};
    table[1] = {"b.txt", 0, 0, 0, -3};
    ProjectEditorModel m;
    m.open(table, Work);
    m.show();
    EXPECT_EQ(m.Scripts()[0].StartTimer, 32000);
    EXPECT_EQ(m.Scripts()[0].StopTimer, 10);
    EXPECT_EQ(m.view().startTimerPosition, 32000);
    EXPECT_EQ(m.view().stopTimerPosition, 5);
    EXPECT_EQ(m.Scripts()[1].StopTimer, -3) << "an entry never shown keeps its values";

    // The text typed, then the expected up-down position, then the start timer then stored for
    // entry 0.
    struct Case {
        const char* text;
        int position;
        int stored;
    };
    // The cases run in order on the same entry. Below 10 the two values differ: "5" gives position
    // 5 but stores 10, and "-7" gives position 1 and stores 10. Text that is not a number, or is
    // empty, gives 10 for both.
    for (const Case& c : {Case{"5", 5, 10}, Case{"abc", 10, 10}, Case{"99999", 32000, 32000}, Case{"1500", 1500, 1500},
                          Case{"-7", 1, 10}, Case{"", 10, 10}}) {
        m.setStartTimerText(c.text);
        EXPECT_EQ(m.view().startTimerPosition, c.position) << c.text;
        EXPECT_EQ(m.Scripts()[0].StartTimer, c.stored) << c.text;
    }
}

// Across events 0 to 33, only event 1 and events 4 to 11 enable the start timer. The stop timer is
// disabled for event 0 and enabled for event 1.
TEST(ProjectEditorModel, TimerEditsFollowTheEvents) {
    for (int event = 0; event <= 33; ++event)
        EXPECT_EQ(ProjectEditorModel::startTimerEnabledFor(event), event == 1 || (event >= 4 && event <= 11)) << event;
    EXPECT_FALSE(ProjectEditorModel::stopTimerEnabledFor(0));
    EXPECT_TRUE(ProjectEditorModel::stopTimerEnabledFor(1));

    DesignTableArray table{};
    table[0] = {"a.txt", 7, 1000, 0, 1000};
    ProjectEditorModel m;
    m.open(table, Work);
    EXPECT_FALSE(m.view().eventsEnabled);
    // Before show nothing is selected, the events are disabled and setStartEvent changes nothing.
    m.setStartEvent(1); // nothing selected yet
    EXPECT_EQ(m.Scripts()[0].StartEvent, 7);
    // show selects entry 0. Its start event 7 enables the start timer and its stop event 0
    // disables the stop timer. Later event changes update both flags and the entry.
    m.show();
    EXPECT_TRUE(m.view().eventsEnabled);
    EXPECT_TRUE(m.view().startTimerEnabled);
    EXPECT_FALSE(m.view().stopTimerEnabled);
    EXPECT_EQ(m.view().scriptNumber, "0");
    m.setStartEvent(12);
    m.setStopEvent(1);
    EXPECT_FALSE(m.view().startTimerEnabled);
    EXPECT_TRUE(m.view().stopTimerEnabled);
    EXPECT_EQ(m.Scripts()[0].StartEvent, 12);
    EXPECT_EQ(m.Scripts()[0].StopEvent, 1);
}

// With all DesignCount entries used, Add is disabled and addScript returns false. After one
// delete, selecting the last remaining row (DesignCount - 2) makes the add go to the end, so it
// fills the freed last entry.
TEST(ProjectEditorModel, FullListAddsNothing) {
    DesignTableArray table = tableOf(DesignCount);
    ProjectEditorModel m;
    m.open(table, Work);
    m.show();
    EXPECT_FALSE(m.view().addEnabled);
    EXPECT_FALSE(m.addScript(Work + "x.txt"));
    EXPECT_EQ(m.items().size(), DesignCount);
    m.deleteScript();
    EXPECT_TRUE(m.view().addEnabled);
    m.select(DesignCount - 2);
    EXPECT_TRUE(m.addScript(Work + "x.txt"));
    EXPECT_EQ(m.items().last(), "x.txt");
    EXPECT_EQ(m.Scripts()[DesignCount - 1].FileName, "x.txt");
}
