#include "common/process_list.h"
#include "common/qestring.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vistrel::common;

namespace {

// A copy of sleep under a unique name, running until the test ends.
class RunningCopy {
public:
    RunningCopy() {
        name = QStringLiteral("VistrelProbe") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        folder = vistrel::test::testRoot() + "/bin";
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        const QString sleep = QStandardPaths::findExecutable("sleep");
        if (sleep.isEmpty() || !QFile::copy(sleep, path))
            return;
        process.start(path, {"30"});
        started = process.waitForStarted(5000);
    }
    ~RunningCopy() {
        process.kill();
        process.waitForFinished(5000);
    }
    QString name;
    QString folder;
    QProcess process;
    bool started = false;
};

} // namespace

TEST(ProcessList, ProgramNameOfExeLink) {
    EXPECT_EQ(programNameOfExeLink("/usr/bin/VXQClient"), "VXQClient");
    EXPECT_EQ(programNameOfExeLink("/opt/vistrel/VXQClient (deleted)"), "VXQClient");
    EXPECT_EQ(programNameOfExeLink("/opt/my app/VXQ Client"), "VXQ Client");
    EXPECT_EQ(programNameOfExeLink("VXQClient"), "VXQClient");
}

TEST(ProcessList, FindsACopyByFileNameOnly) {
    RunningCopy copy;
    ASSERT_TRUE(copy.started);
    // From another folder, and as the bare name, with either separator.
    EXPECT_TRUE(QeString::IsProcessRunning("/some/other/folder/" + copy.name));
    EXPECT_TRUE(QeString::IsProcessRunning("C:\\Programs\\" + copy.name));
    EXPECT_TRUE(QeString::IsProcessRunning(copy.name));
    // Case counts; a longer or shorter name is another program.
    EXPECT_FALSE(QeString::IsProcessRunning(copy.name.toLower()));
    EXPECT_FALSE(QeString::IsProcessRunning(copy.name + "x"));
    EXPECT_FALSE(QeString::IsProcessRunning(copy.name.chopped(1)));
    EXPECT_FALSE(QeString::IsProcessRunning(""));
    // The skipped process is not counted.
    EXPECT_TRUE(isProgramRunning(copy.name, ::getpid()));
    EXPECT_FALSE(isProgramRunning(copy.name, static_cast<pid_t>(copy.process.processId())));
}

TEST(ProcessList, EndedProgramIsNotFound) {
    QString name;
    {
        RunningCopy copy;
        ASSERT_TRUE(copy.started);
        name = copy.name;
    }
    EXPECT_FALSE(QeString::IsProcessRunning(name));
}

// A made-up process table: deleted binaries, unreadable and non-process entries.
TEST(ProcessList, FakeProcessTable) {
    const QString root = vistrel::test::testRoot() + "/proc";
    const auto addProcess = [&](const QString& pid, const QString& target) {
        QDir().mkpath(root + "/" + pid);
        if (!target.isEmpty()) {
            ASSERT_TRUE(QFile::link(target, root + "/" + pid + "/exe"));
        }
    };
    addProcess("100", "/opt/vistrel/VXQClient (deleted)");
    addProcess("200", "/usr/bin/VXQMultisport");
    addProcess("300", ""); // a kernel thread: no exe link
    addProcess("self", "/usr/bin/Other");
    addProcess("12a", "/usr/bin/Other2");
    EXPECT_TRUE(isProgramRunning("VXQClient", 1, root));
    EXPECT_FALSE(isProgramRunning("VXQClient", 100, root));
    EXPECT_TRUE(isProgramRunning("VXQMultisport", 100, root));
    EXPECT_FALSE(isProgramRunning("Other", 1, root));
    EXPECT_FALSE(isProgramRunning("Other2", 1, root));
    EXPECT_FALSE(isProgramRunning("VXQClient (deleted)", 1, root));
    EXPECT_FALSE(isProgramRunning("VXQClient", 1, root + "/missing"));
}
