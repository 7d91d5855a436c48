/*
 * Tests how a command line is quoted and split, and how QeString::RunProcess starts a program.
 * When waiting, RunProcess returns the child's exit code. When not waiting, it returns 259 at once
 * and the child keeps running. A program that cannot be started gives -1 and exactly one message
 * through the message service. A MessageRecorder in each RunProcess test collects those messages,
 * so a test can check that there were none, or check their text, caption and flags.
 */
#include "common/command_line.h"
#include "common/qestring.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace vistrel::common;

namespace {

// Gives an empty string when the file cannot be opened, so a missing output file fails the
// comparison instead of stopping the test.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Builds the expected failure text: the fixed prefix, the system's text for ENOENT in local 8-bit
// encoding, and a line break; taking it from strerror keeps the test independent of the system
// language.
QString noSuchFile() {
    return "CreateProcess failed " + QString::fromLocal8Bit(std::strerror(ENOENT)) + "\n";
}

} // namespace

// Only a program part ending in .exe, in any case, gets quotes; text already quoted and commands
// without .exe stay as they are; in "a.exe.exe" the quote closes after the first ".exe"; empty
// input stays empty.
TEST(CommandLine, QuoteProgramPath) {
    const std::vector<std::pair<QString, QString>> cases = {
        {R"(C:\Program Files\Vistrel\Updater.exe /silent)", R"("C:\Program Files\Vistrel\Updater.exe" /silent)"},
        {R"(c:\tools\ngen.EXE)", R"("c:\tools\ngen.EXE")"},
        {R"("C:\Program Files\x.exe" a)", R"("C:\Program Files\x.exe" a)"},
        {R"(sh -c "exit 3")", R"(sh -c "exit 3")"},
        {R"(a.exe.exe b)", R"("a.exe".exe b)"},
        {"", ""},
    };
    for (const auto& [command, expected] : cases)
        EXPECT_EQ(quoteProgramPath(command), expected) << command.toStdString();
}

// A program ending in .exe keeps its blanks, double quotes group one argument and are removed, and
// blank-only input gives an empty program.
TEST(CommandLine, Split) {
    const CommandLine a = splitCommandLine(R"(/opt/My Tools/update.exe --from "a b" c)");
    EXPECT_EQ(a.program, "/opt/My Tools/update.exe");
    EXPECT_EQ(a.arguments, (QStringList{"--from", "a b", "c"}));
    const CommandLine b = splitCommandLine(R"(sh -c "exit 3")");
    EXPECT_EQ(b.program, "sh");
    EXPECT_EQ(b.arguments, (QStringList{"-c", "exit 3"}));
    EXPECT_TRUE(splitCommandLine("   ").program.isEmpty());
}

TEST(RunProcess, WaitGivesTheExitCode) {
    vistrel::test::MessageRecorder recorder;
    EXPECT_EQ(QeString::RunProcess(R"(sh -c "exit 3")", "", true), 3);
    EXPECT_EQ(QeString::RunProcess(R"(sh -c "exit 0")", "", true), 0);
    // Killed by a signal: never the 0 of a clean exit.
    EXPECT_EQ(QeString::RunProcess(R"(sh -c "kill -9 $$")", "", true), 128 + 9);
    // A non-zero exit code is no failure: it raises no message.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(RunProcess, WorkingFolderInDoubleQuotes) {
    const QString folder = vistrel::test::testRoot() + "/work dir";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder may come wrapped in double quotes; it is compared as a canonical path because pwd
    // prints the resolved folder.
    EXPECT_EQ(QeString::RunProcess(R"(sh -c "pwd > out.txt")", "\"" + folder + "\"", true), 0);
    EXPECT_EQ(readAll(folder + "/out.txt").trimmed(), QDir(folder).canonicalPath());
}

TEST(RunProcess, MissingProgramReportsAndGivesMinusOne) {
    vistrel::test::MessageRecorder recorder;
    // Both modes report the start failure once, with the application's display name as caption and
    // flags 0.
    for (bool wait : {true, false}) {
        SCOPED_TRACE(wait);
        recorder.messages.clear();
        EXPECT_EQ(QeString::RunProcess("/nonexistent/Updater.exe /silent", "", wait), -1);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, noSuchFile());
        EXPECT_EQ(recorder.messages[0].caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(recorder.messages[0].flags, 0u);
    }
    // An empty command and a working folder that does not exist also give -1; only the second
    // message's text is checked.
    recorder.messages.clear();
    EXPECT_EQ(QeString::RunProcess("", "", true), -1);
    EXPECT_EQ(QeString::RunProcess("true", "/nonexistent/folder", true), -1);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[1].text, noSuchFile());
}

TEST(RunProcess, NotWaitingLeavesItRunning) {
    vistrel::test::MessageRecorder recorder;
    const QString folder = vistrel::test::testRoot();
    // The call returns 259 before the child's 0.2 s sleep ends, so the file is absent at first;
    // qWaitFor then polls for it up to HangMs.
    EXPECT_EQ(QeString::RunProcess(R"(sh -c "sleep 0.2; echo done > detached.txt")", folder, false), 259);
    EXPECT_FALSE(QFile::exists(folder + "/detached.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/detached.txt"); }, vistrel::test::HangMs));
    EXPECT_TRUE(recorder.messages.empty());
}
