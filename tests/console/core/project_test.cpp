// Project files: reading good and bad files into the design table, writing
// them, and loading, resetting and choosing projects.
#include "console/core/project_file.h"
#include "console/core/project_lines.h"
#include "console/core/project_loading.h"
#include "console/core/project_reader.h"
#include "platform/text_file.h"
#include "qstring_print.h"
#include "tests/support/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vistrel::console;
namespace platform = vistrel::platform;
using vistrel::test::MessageRecorder;

namespace {

// The host records each call as a line in calls, in order. debug sets what debugShown reports, so
// a test can choose whether the project lines are passed to showProjectLines.
class RecordingProjectHost : public ProjectHost {
public:
    QStringList calls;
    bool debug = false;
    void setCurrentDirectory(const QString& dir) override { calls << "cd " + dir; }
    void resetGameCounts() override { calls << "reset counts"; }
    bool debugShown() const override { return debug; }
    void showProjectLines(const QStringList& lines) override { calls << "debug " + lines.join('|'); }
    void activateDesign(int index) override { calls << QStringLiteral("activate %1").arg(index); }
    void stopLabelTimers() override { calls << "stop timers"; }
};

// The fixture makes a temporary folder holding Designs/Score.txt, Clock.txt and "With Blank.txt",
// the design files that the project lines name. work is that folder with a trailing slash, and
// boxes collects the messages the tests check.
class ProjectFiles : public ::testing::Test {
protected:
    void SetUp() override {
        work = dir.path() + "/";
        QDir(dir.path()).mkpath("Designs");
        for (const char* design : {"Designs/Score.txt", "Designs/Clock.txt", "Designs/With Blank.txt"})
            platform::writeLines(dir.filePath(design), {"Client Clear"}, platform::TextEncoding::Ansi);
    }
    // design gives the full path of a file in Designs, the form in which reading stores names it
    // finds on disk.
    QString design(const char* name) const { return dir.filePath(QString("Designs/") + name); }
    void writeBytes(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // read starts from a value-initialized table, so any entry the lines do not name stays at its
    // defaults.
    DesignTableArray read(const QStringList& lines) {
        DesignTableArray table{};
        ReadProjectLines(lines, work, table, texts, host);
        return table;
    }

    QTemporaryDir dir;
    QString work;
    ProjectTexts texts;
    RecordingProjectHost host;
    MessageRecorder boxes;
};

// Both entries use backslashes. Entry 1 also differs in letter case from the file on disk
// ("designs\\with blank.TXT" against Designs/With Blank.txt).
const QStringList TwoEntries = {"Design 0 FileName Designs\\Score.txt",
                                "Design 0 StartEvent 0",
                                "Design 0 StartTimer 5000",
                                "Design 0 StopEvent 1",
                                "Design 0 StopTimer 10000",
                                "Design 1 FileName designs\\with blank.TXT",
                                "Design 1 StartEvent 23",
                                "Design 1 StartTimer 0",
                                "Design 1 StopEvent 0",
                                "Design 1 StopTimer 0"};

} // namespace

TEST_F(ProjectFiles, ReadsEntriesWithFullPathsAndNumbers) {
    const DesignTableArray table = read(TwoEntries);
    // Entry 0 gets the full path and all four numbers, in the order start event, start timer, stop
    // event, stop timer.
    EXPECT_EQ(table[0], (TScriptProp{design("Score.txt"), 0, 5000, 1, 10000}));
    // Windows names: either separator, letter case as found on disk, blanks kept.
    EXPECT_EQ(table[1], (TScriptProp{design("With Blank.txt"), 23, 0, 0, 0}));
    // Entry 2 is not in the lines, so it stays unused and no message is shown.
    EXPECT_FALSE(table[2].inUse());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ProjectFiles, OddLinesAndIndexes) {
    struct Case {
        const char* name;
        QStringList lines;
        int entry;
        TScriptProp expected;
    };
    // Each case is read on its own into a fresh table. The first word is not checked, and a key
    // without a value, or an index alone, changes nothing. A value that is not a number reads as
    // 0, and so does an index like "x", which is why StopTimer 7 lands on entry 0. Negative
    // indexes and indexes past 32 bits are passed over, a value past 32 bits is 0, and 255 is the
    // last index read.
    const std::vector<Case> cases = {
        {"first word not checked", {"X 4 StopTimer 2500"}, 4, {QString(), 0, 0, 0, 2500}},
        {"missing value repeats the key", {"Design 3 StartEvent"}, 3, {}},
        {"index only", {"Design 3"}, 3, {}},
        {"not a number is 0", {"Design 2 StartTimer abc", "Design x StopTimer 7"}, 0, {QString(), 0, 0, 0, 7}},
        {"negative index passed over", {"Design -1 StopTimer 7", "Design -1 FileName Designs\\Score.txt"}, 0, {}},
        {"beyond 32 bits passed over", {"Design 99999999999 StopTimer 7"}, 0, {}},
        {"huge value is 0", {"Design 5 StartTimer 99999999999"}, 5, {}},
        {"unknown key", {"Design 6 Colour 5"}, 6, {}},
        {"last entry", {"Design 255 StopEvent 1"}, 255, {QString(), 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const DesignTableArray table = read(c.lines);
        EXPECT_EQ(table[c.entry], c.expected) << c.name;
        // Cases aimed at entry 0 already check it through expected. For the others, entry 0 must
        // stay untouched.
        if (c.entry != 0) {
            EXPECT_EQ(table[0], TScriptProp{}) << c.name;
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Index 256 stops the reading: entry 0 was already set, the line after 256 is never read, and
// exactly one message is shown.
TEST_F(ProjectFiles, IndexOf256EndsTheReadingWithAMessage) {
    const DesignTableArray table =
        read({"Design 0 FileName Designs\\Score.txt", "Design 256 FileName a.txt", "Design 1 StopTimer 9"});
    EXPECT_EQ(table[0].FileName, design("Score.txt"));
    EXPECT_EQ(table[1].StopTimer, 0) << "lines after it are not read";
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "More Scripts than possible: Reduce amount of scripts");
}

// The missing design leaves entry 1 without a name, but a later key for the same entry (StopEvent
// 1) is still applied. The one message shows the full path and flags 0.
TEST_F(ProjectFiles, MissingDesignShowsOneMessageAndLeavesTheEntryEmpty) {
    const DesignTableArray table = read(
        {"Design 0 FileName Designs\\Score.txt", "Design 1 FileName Designs\\Missing.txt", "Design 1 StopEvent 1"});
    EXPECT_TRUE(table[0].inUse());
    EXPECT_EQ(table[1], (TScriptProp{QString(), 0, 0, 1, 0}));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].caption, "Error loading Design File");
    EXPECT_EQ(boxes.messages[0].text, "Could not load Design: " + design("Missing.txt"));
    EXPECT_EQ(boxes.messages[0].flags, 0u);
}

// The file starts with FF FE, and each line follows as UTF-16 code units ended by CR LF, including
// the last line.
TEST_F(ProjectFiles, WritesUtf16WithByteOrderMarkAndCrLf) {
    WriteProjectFile(dir.filePath("out.dcp"), {"Design 0 FileName Ä.txt", "Design 0 StartEvent 0"});
    QFile f(dir.filePath("out.dcp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QByteArray expected("\xFF\xFE", 2);
    for (const QString& line : {QStringLiteral("Design 0 FileName Ä.txt"), QStringLiteral("Design 0 StartEvent 0")}) {
        const QString withEnd = line + "\r\n";
        expected.append(reinterpret_cast<const char*>(withEnd.utf16()), withEnd.size() * 2);
    }
    EXPECT_EQ(bytes, expected);
    // An empty project is the byte-order mark alone.
    WriteProjectFile(dir.filePath("empty.dcp"), {});
    QFile e(dir.filePath("empty.dcp"));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.readAll(), QByteArray("\xFF\xFE", 2));
}

// BuildProjectLines emits five lines per entry in a fixed key order. The file written from them
// reads back into full paths with the same numbers, and forward slashes work as well as
// backslashes.
TEST_F(ProjectFiles, LinesBuiltFromTheTableReadBackIntoTheSameTable) {
    DesignTableArray table{};
    table[0] = {"Designs/Score.txt", 0, 5000, 1, 10000};
    table[1] = {"Designs/With Blank.txt", 33, 1, 0, 2};
    const QStringList lines = BuildProjectLines(table);
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({"Design 0 FileName Designs/Score.txt", "Design 0 StartEvent 0", "Design 0 StartTimer 5000",
                           "Design 0 StopEvent 1", "Design 0 StopTimer 10000"}));
    WriteProjectFile(dir.filePath("p.dcp"), lines);
    const DesignTableArray back = read(ReadProjectFile(dir.filePath("p.dcp")));
    EXPECT_EQ(back[0], (TScriptProp{design("Score.txt"), 0, 5000, 1, 10000}));
    EXPECT_EQ(back[1], (TScriptProp{design("With Blank.txt"), 33, 1, 0, 2}));
}

TEST_F(ProjectFiles, BadFilesLoadWithoutHarm) {
    // UTF-16 code units without a byte-order mark. truncated puts the mark back and cuts off the
    // last 37 bytes, so the first entry's lines stay whole.
    QString utf16NoBom = TwoEntries.join("\r\n");
    QByteArray noBom(reinterpret_cast<const char*>(utf16NoBom.utf16()), utf16NoBom.size() * 2);
    QByteArray truncated = QByteArray("\xFF\xFE", 2) + noBom.left(noBom.size() - 37);
    QByteArray binary;
    // The binary bytes come from a fixed formula, so every run loads the same content.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) ^ (i >> 3)));
    const struct {
        const char* name;
        QByteArray bytes;
        bool entry0;
    } cases[] = {
        {"utf16 without byte-order mark", noBom, false},
        {"truncated utf16", truncated, true},
        {"binary", binary, false},
        {"empty", QByteArray(), false},
    };
    // Each bad file loads without an exception reaching the test and leaves CurrentDesign at 0.
    // Only the truncated file, whose first line is intact, puts entry 0 in use.
    for (const auto& c : cases) {
        writeBytes("bad.dcp", c.bytes);
        ProjectState project;
        DesignBindings bindings;
        boxes.messages.clear();
        LoadProjectFile(project, bindings, "bad", work, texts, host);
        EXPECT_EQ(project.DesignTable[0].inUse(), c.entry0) << c.name;
        EXPECT_EQ(project.CurrentDesign, 0) << c.name;
    }
}

TEST_F(ProjectFiles, LoadingReplacesTheProjectAndActivatesEntry0) {
    // Here the project is stored as UTF-8 with a byte-order mark, and it still reads into the same
    // lines.
    writeBytes("show.dcp", platform::encodeText(TwoEntries.join("\r\n"), platform::TextEncoding::Utf8Bom));
    ProjectState project;
    // The old state is set up to be stale: current design 7, event 23, a named entry 9 and a bound
    // label 4.
    project.CurrentDesign = 7;
    project.CurrentEvent = 23;
    project.DesignTable[9].FileName = "old.txt";
    DesignBindings bindings;
    bindings.DesignLabelTable[4].Content = 58;
    bindings.MaxLabelIndex = 4;
    host.debug = true;
    // Loading keeps the lines read, empties entry 9 and resets the label settings, but keeps
    // CurrentEvent. The host sees this order: change folder, reset counts, show the lines (because
    // debug is true), activate entry 0.
    LoadProjectFile(project, bindings, "show", work, texts, host);
    EXPECT_EQ(project.ProjectLines, TwoEntries);
    EXPECT_FALSE(project.DesignTable[9].inUse());
    EXPECT_EQ(project.DesignTable[1].StartEvent, 23);
    EXPECT_EQ(bindings.DesignLabelTable[4], LabelSettings{});
    EXPECT_EQ(bindings.MaxLabelIndex, 4); // the activation sets it
    EXPECT_EQ(project.CurrentDesign, 0);
    EXPECT_EQ(project.CurrentEvent, 23);
    EXPECT_EQ(host.calls, QStringList({"cd " + work, "reset counts", "debug " + TwoEntries.join('|'), "activate 0"}));
}

TEST_F(ProjectFiles, ExtensionTestCountsCase) {
    // ".dcp" is appended unless the name already ends in lower-case ".dcp". Backslashes become
    // forward slashes.
    EXPECT_EQ(ProjectFilePath("Show.DCP", work), work + "Show.DCP.dcp");
    EXPECT_EQ(ProjectFilePath("show.dcp", work), work + "show.dcp");
    EXPECT_EQ(ProjectFilePath("sub\\show", work), work + "sub/show.dcp");
    writeBytes("Show.DCP", QByteArray("Design 0 StopTimer 1"));
    ProjectState project;
    DesignBindings bindings;
    // "Show.DCP" resolves to Show.DCP.dcp, which does not exist, so loading throws FileError even
    // though Show.DCP exists.
    EXPECT_THROW(LoadProjectFile(project, bindings, "Show.DCP", work, texts, host), platform::FileError);
}

TEST_F(ProjectFiles, MissingSlotProjectKeepsTheRunningProjectAndItsLines) {
    writeBytes("show.dcp", TwoEntries.join("\n").toUtf8());
    ProjectState project;
    DesignBindings bindings;
    LabelValueCache cache;
    SelectSlotProject(project, bindings, cache, QString("show"), work, texts, host);
    ASSERT_EQ(project.ProjectFileName, "show");
    const DesignTableArray running = project.DesignTable;
    bindings.DesignLabelTable[2].Content = 1;

    // A slot whose file is missing throws FileError and leaves the name, the lines, the table and
    // the label bindings as they were.
    EXPECT_THROW(SelectSlotProject(project, bindings, cache, QString("gone"), work, texts, host), platform::FileError);
    EXPECT_EQ(project.ProjectFileName, "show");
    EXPECT_EQ(project.ProjectLines, TwoEntries) << "Save Project must still write the running project";
    EXPECT_EQ(project.DesignTable, running);
    EXPECT_EQ(bindings.DesignLabelTable[2].Content, 1);

    // An empty slot keeps the project; no slot at all resets it.
    SelectSlotProject(project, bindings, cache, QString(), work, texts, host);
    EXPECT_TRUE(project.DesignTable[0].inUse());
    EXPECT_TRUE(project.ProjectFileName.isEmpty());
    cache.TextCache[3] = "12";
    project.CurrentEvent = 23;
    // std::nullopt resets everything: the table, the cached label text, CurrentEvent and the label
    // bindings. Its last host call stops the label timers.
    SelectSlotProject(project, bindings, cache, std::nullopt, work, texts, host);
    EXPECT_FALSE(project.DesignTable[0].inUse());
    EXPECT_EQ(cache.TextCache[3], std::nullopt);
    EXPECT_EQ(project.CurrentEvent, 0);
    EXPECT_EQ(bindings.DesignLabelTable[2].Content, 0);
    EXPECT_EQ(host.calls.last(), "stop timers");
}

// A project read whose entry 0 then fails to activate is the one in use:
// its lines and its name go together.
TEST_F(ProjectFiles, ASlotProjectReadIsNamedAlsoWhenItsActivationFails) {
    writeBytes("show.dcp", TwoEntries.join("\n").toUtf8());
    writeBytes("other.dcp", QByteArray("Design 0 FileName Designs\\Clock.txt"));
    // FailingActivation throws from activateDesign, as if entry 0's design could not be read after
    // the project file was.
    class FailingActivation : public RecordingProjectHost {
        void activateDesign(int) override { throw platform::FileError("Designs/Clock.txt cannot be read"); }
    } failing;
    ProjectState project;
    DesignBindings bindings;
    LabelValueCache cache;
    SelectSlotProject(project, bindings, cache, QString("show"), work, texts, host);
    project.ProjectChanged = true;
    // taken counts calls of the callback given as the last argument. It is called once for a
    // project that was read, even though activation then throws. The lines and the name are
    // "other"'s, and ProjectChanged is cleared.
    int taken = 0;
    EXPECT_THROW(SelectSlotProject(project, bindings, cache, QString("other"), work, texts, failing, [&] { ++taken; }),
                 platform::FileError);
    EXPECT_EQ(project.ProjectLines, QStringList{"Design 0 FileName Designs\\Clock.txt"});
    EXPECT_EQ(project.ProjectFileName, "other");
    EXPECT_FALSE(project.ProjectChanged);
    EXPECT_EQ(taken, 1);
    // Not read: not taken.
    EXPECT_THROW(SelectSlotProject(project, bindings, cache, QString("gone"), work, texts, failing, [&] { ++taken; }),
                 platform::FileError);
    EXPECT_EQ(project.ProjectFileName, "other");
    EXPECT_EQ(taken, 1);
}

// SaveProjectFile writes project.ProjectLines and not the table, so the name set on entry 5 is not
// in the file. A save that succeeds records the path as the project name and clears
// ProjectChanged.
TEST_F(ProjectFiles, SavingWritesTheLinesAsTheyStand) {
    writeBytes("show.dcp", TwoEntries.join("\n").toUtf8());
    ProjectState project;
    DesignBindings bindings;
    LoadProjectFile(project, bindings, "show", work, texts, host);
    project.DesignTable[5].FileName = "not in the lines.txt";
    project.ProjectChanged = true;
    SaveProjectFile(project, dir.filePath("out.dcp"));
    EXPECT_EQ(ReadProjectFile(dir.filePath("out.dcp")), TwoEntries);
    EXPECT_EQ(project.ProjectFileName, dir.filePath("out.dcp"));
    EXPECT_FALSE(project.ProjectChanged);

    project.ProjectChanged = true;
    // A write that fails throws FileError and keeps both the changed flag and the previous name.
    EXPECT_THROW(SaveProjectFile(project, dir.filePath("no/such/folder/x.dcp")), platform::FileError);
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(project.ProjectFileName, dir.filePath("out.dcp"));
}
