/*
 * Exercises DesignRunner on its own, with a lambda in place of the interpreter: the runner reads a
 * file, hands each line to that lambda and reports a code and the resolved path. Each test makes a
 * temporary folder current, so relative and backslashed names resolve inside it. Nesting is built
 * by the lambda calling run on the same runner through a pointer filled in after construction,
 * which lets the tests count lines per level and check that depth() is back at 0. The nesting
 * limit of 16 and an optional Budget of lines and opens bound how far such recursion gets.
 */
#include "display/design_runner.h"

#include "display/command_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vistrel::display;

namespace {

// A failed open is recorded as a fatal failure but ends only this helper, not the test that called
// it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// TearDown puts the old current folder back before the members are destroyed, so the temporary
// folder is no longer current when it is removed.
class DesignRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }

    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

} // namespace

TEST_F(DesignRunnerTest, RunsEveryLineAndReportsTheResolvedPath) {
    ASSERT_TRUE(QDir().mkpath(path("designs")));
    writeFile(path("designs/a.txt"), "Client Clear\r\nLabel 3 Bogus 1\r\nLabel 3 Text Hi\r\n");
    QStringList seen;
    DesignRunner runner(
        [&](const QString& line) {
            seen << line;
            // A nonzero code from one line does not end the run: the next line still comes and the
            // run reports 0.
            return line.contains("Bogus") ? 3 : 0;
        },
        16);
    const auto out = runner.run("designs\\a.txt");
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(out.path, QDir(m_dir.path()).absoluteFilePath("designs/a.txt"));
    // Lines arrive in file order, without their CR LF endings.
    EXPECT_EQ(seen, QStringList({"Client Clear", "Label 3 Bogus 1", "Label 3 Text Hi"}));
}

TEST_F(DesignRunnerTest, MissingFileGivesFileNotFound) {
    int calls = 0;
    // The comma expression counts the call and returns 0.
    DesignRunner runner([&](const QString&) { return ++calls, 0; }, 16);
    EXPECT_EQ(runner.run("nothing.txt").code, FileNotFound);
    EXPECT_EQ(runner.run("").code, FileNotFound);
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    EXPECT_EQ(runner.run("folder").code, FileNotFound);
    // No callback for any of the three names shows that nothing was read from a missing name, an
    // empty name or a folder.
    EXPECT_EQ(calls, 0);
}

TEST_F(DesignRunnerTest, AnErrorInALineStopsTheRunWith14) {
    writeFile(path("a.txt"), "one\ntwo\nthree\n");
    QStringList seen;
    DesignRunner runner(
        [&](const QString& line) {
            seen << line;
            if (line == "two")
                throw std::runtime_error("boom");
            return 0;
        },
        16);
    // A throwing line is caught by the runner and turned into CouldNotLoadFile; line three is
    // never handed over.
    EXPECT_EQ(runner.run("a.txt").code, CouldNotLoadFile);
    EXPECT_EQ(seen, QStringList({"one", "two"}));
    // Depth is unwound even though the line was left by an exception.
    EXPECT_EQ(runner.depth(), 0);
}

TEST_F(DesignRunnerTest, EncodingsAreDetected) {
    // UTF-16 LE with byte-order mark, and Windows-1252 without one.
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QString::fromUtf8("Label 1 Text Zürich €\r\n");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    writeFile(path("u16.txt"), utf16);
    writeFile(path("ansi.txt"), QByteArray("Label 1 Text Z\xFCrich \x80\r\n"));
    QStringList seen;
    DesignRunner runner(
        [&](const QString& line) {
            seen << line;
            return 0;
        },
        16);
    EXPECT_EQ(runner.run("u16.txt").code, 0);
    EXPECT_EQ(runner.run("ansi.txt").code, 0);
    // Both files give the same line, so the encoding is chosen per file from its bytes.
    EXPECT_EQ(seen,
              QStringList({QString::fromUtf8("Label 1 Text Zürich €"), QString::fromUtf8("Label 1 Text Zürich €")}));
}

TEST_F(DesignRunnerTest, SelfNestingStopsEveryLevelAndFailsTheOutermostRun) {
    writeFile(path("self.txt"), "before\nClient File self.txt\nafter\n");
    int before = 0, after = 0;
    std::vector<int> innerCodes;
    DesignRunner* runnerPtr = nullptr;
    DesignRunner runner(
        [&](const QString& line) {
            if (line == "before")
                ++before;
            else if (line == "after")
                ++after;
            else {
                // restOfLine gives the text after File, here self.txt, and the inner run's code is
                // passed back as this line's code.
                const int code = runnerPtr->run(restOfLine(line, u"File").toString()).code;
                innerCodes.push_back(code);
                return code;
            }
            return 0;
        },
        16);
    // The lambda can reach the runner only after it exists, so the pointer is filled in before the
    // first run, the earliest the callback is called.
    runnerPtr = &runner;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(runner.run("self.txt").code, CouldNotLoadFile);
    EXPECT_LT(t.elapsed(), 5000);
    // Sixteen before-lines match the limit of 16 given to the runner.
    EXPECT_EQ(before, 16); // one per level that ran
    EXPECT_EQ(after, 0);   // no level goes on after the limit
    // No inner run returned: once the limit is hit, every level is left at once instead of each
    // getting a code back.
    EXPECT_TRUE(innerCodes.empty());
    EXPECT_EQ(runner.depth(), 0);
    // The runner is usable again afterwards.
    writeFile(path("plain.txt"), "before\n");
    EXPECT_EQ(runner.run("plain.txt").code, 0);
}

// The budget of one outermost run (lines run and files opened, those of the
// files it runs included): within it everything runs, one more stops every
// level at once with 14; the next run has the whole budget again.
TEST_F(DesignRunnerTest, BudgetOfLinesAndOpensPerOutermostRun) {
    writeFile(path("leaf.txt"), "a\nb\nc\n");            // 3 lines
    writeFile(path("top.txt"), "x\nrun\nrun\nrun\ny\n"); // 5 lines, 3 more files
    // The whole run: 4 files, 5 + 3 * 3 = 14 lines.
    struct Case {
        DesignRunner::Budget budget;
        int code;
        int leafLines; // lines of leaf.txt that ran
        bool lastLineRan;
    };
    // Counting lines in run order (x, run, a, b, c, run, a, ...): {13, 4} stops at y, the
    // fourteenth; {14, 3} fails the third open of leaf.txt after 6 leaf lines; {7, 100} stops at
    // the second b, so 4 leaf lines ran; {100, 1} lets only top.txt open.
    for (const Case& c : {Case{{14, 4}, 0, 9, true}, Case{{13, 4}, CouldNotLoadFile, 9, false},
                          Case{{14, 3}, CouldNotLoadFile, 6, false}, Case{{7, 100}, CouldNotLoadFile, 4, false},
                          Case{{100, 1}, CouldNotLoadFile, 0, false}}) {
        int leafLines = 0;
        bool lastLineRan = false;
        DesignRunner* runnerPtr = nullptr;
        DesignRunner runner(
            [&](const QString& line) {
                if (line == "run")
                    return runnerPtr->run("leaf.txt").code;
                if (line == "y")
                    lastLineRan = true;
                else if (line != "x")
                    ++leafLines;
                return 0;
            },
            16, c.budget);
        runnerPtr = &runner;
        // Each case runs twice on the same runner, showing that the second outermost run starts
        // with the full budget and gives the same outcome.
        for (int again = 0; again < 2; ++again) {
            leafLines = 0;
            lastLineRan = false;
            // The budget is printed with a failure to tell the cases apart.
            EXPECT_EQ(runner.run("top.txt").code, c.code) << c.budget.lines << " " << c.budget.opens;
            EXPECT_EQ(leafLines, c.leafLines) << c.budget.lines << " " << c.budget.opens;
            EXPECT_EQ(lastLineRan, c.lastLineRan);
            EXPECT_EQ(runner.depth(), 0);
        }
    }
}
