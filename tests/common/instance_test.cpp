#include "common/process_list.h"
#include "common/qestring.h"
#include "tests/support/loopback_processes.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <csignal>
#include <functional>
#include <climits>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vistrel::common;

namespace {

// A copy of sleep under a unique name, running until the test ends.
class RunningCopy {
public:
    explicit RunningCopy(QFile::Permissions permissions = {}) {
        name = QStringLiteral("VistrelProbe") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        folder = vistrel::test::testRoot() + "/bin";
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        const QString sleep = QStandardPaths::findExecutable("sleep");
        if (sleep.isEmpty() || !QFile::copy(sleep, path))
            return;
        if (permissions != QFile::Permissions() && !QFile::setPermissions(path, permissions))
            return;
        process.start(path, {"30"});
        started = process.waitForStarted(vistrel::test::HangMs);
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
    EXPECT_TRUE(isProgramRunning(copy.name, ::getpid(), ::getuid()));
    EXPECT_FALSE(isProgramRunning(copy.name, static_cast<pid_t>(copy.process.processId()), ::getuid()));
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

TEST(ProcessList, ProgramNameOfCommandLine) {
    struct Case {
        QByteArray cmdline;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("/opt/vistrel/VXQClient\0-x\0", 26), "VXQClient"},
        {QByteArray("./VXQClient\0", 12), "VXQClient"},
        {QByteArray("VXQClient\0/other/Name\0", 22), "VXQClient"},
        // A blank belongs to the word; a process that rewrote its command line
        // into one blank-separated text names no program of ours.
        {QByteArray("/opt/my app/VXQClient\0", 22), "VXQClient"},
        {QByteArray("VXQClient --port 24\0", 20), "VXQClient --port 24"},
        {QByteArray("VXQClient"), "VXQClient"}, // cut off without a zero
        {QByteArray(), ""},                     // zombie or kernel thread
        {QByteArray("\0\0", 2), ""},
        {QByteArray("/usr/bin/\0", 10), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programNameOfCommandLine(c.cmdline), c.expected) << c.cmdline.toStdString();
}

TEST(ProcessList, ProgramNameOfStat) {
    struct Case {
        QByteArray stat;
        QString expected;
    };
    const Case cases[] = {
        {"4242 (VXQMultisport) S 1 4242 4242 0 -1 4194560 250 0 3 0", "VXQMultisport"},
        {"4242 (VXQClient) R 1 4242 4242 0 -1 4194304 250 0 3 0\n", "VXQClient"},
        {"17 (a (b) c) S 1 17 17 0 -1 4194304 0", "a (b) c"},
        {"4242 (VXQMultisport) Z 1 4242 4242 0 -1 4194564 250 0 3 0", ""}, // zombie
        {"4242 (VXQMultisport) X 1 4242 4242 0 -1 4194564 250 0 3 0", ""}, // ended
        {"2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0", ""},                 // kernel thread
        {"99 (VXQClient) I 2 0 0 0 -1 69238880 0 0 0 0", ""},              // kernel thread
        // Names of 15 bytes may be cut from longer ones: never a name.
        {"5 (VXQMultisportX) S 1 5 5 0 -1 4194304 0", "VXQMultisportX"},
        {"5 (VXQMultisportXY) S 1 5 5 0 -1 4194304 0", ""},
        {"5 (VXQMultisp\xc3\xa4rts) S 1 5 5 0 -1 4194304 0", ""}, // 15 bytes, 14 letters
        {"5 (VXQMultisp\xc3\xa4r) S 1 5 5 0 -1 4194304 0", "VXQMultisp\u00e4r"},
        {"", ""},
        {"5 VXQClient S 1 5 5 0 -1 4194304 0", ""},
        {"5 (VXQClient) S 1 5", ""},
        {"5 (VXQClient) S 1 5 5 0 -1 many 0", ""},
        {"5 (VXQClient) SS 1 5 5 0 -1 4194304 0", ""},
        {"5 (VXQClient", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programNameOfStat(c.stat), c.expected) << c.stat.toStdString();
}

// A made-up process table of users 1000 and 1001: deleted binaries, links
// that cannot be read, zombies, kernel threads and non-process entries.
TEST(ProcessList, FakeProcessTable) {
    constexpr uid_t user = 1000, other = 1001;
    const QString root = vistrel::test::testRoot() + "/proc";
    const auto addFile = [&](const QString& pid, const char* name, const QByteArray& content) {
        QFile file(root + "/" + pid + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    const auto addProcess = [&](const QString& pid, const QString& target, const QByteArray& cmdline = {},
                                const QByteArray& stat = {}, const QByteArray& status = "Uid:\t1000\t1000\t1000\t1000\n") {
        QDir().mkpath(root + "/" + pid);
        if (!target.isEmpty()) {
            ASSERT_TRUE(QFile::link(target, root + "/" + pid + "/exe"));
        }
        addFile(pid, "cmdline", cmdline);
        addFile(pid, "stat", stat.isEmpty() ? pid.toLatin1() + " (x) S 1 1 1 0 -1 4194304 0" : stat);
        if (!status.isEmpty())
            addFile(pid, "status", "Name:\tx\nUmask:\t0022\nState:\tS (sleeping)\n" + status + "Gid:\t0\t0\t0\t0\n");
    };
    addProcess("100", "/opt/vistrel/VXQClient (deleted)");
    addProcess("200", "/usr/bin/VXQMultisport", QByteArray("/usr/bin/Renamed\0", 17));
    addProcess("300", "", {}, "300 (kworker/0:1) I 2 0 0 0 -1 69238880 0");
    addProcess("self", "/usr/bin/Other");
    addProcess("12a", "/usr/bin/Other2");
    // Links that cannot be read (execute-only binaries).
    addProcess("400", "", QByteArray("/home/event/VXQClient\0--x\0", 26), "400 (VXQClient) S 1 0 0 0 -1 4194304 0");
    addProcess("500", "", QByteArray("./VXQDesigner\0", 14), "500 (Other3) S 1 0 0 0 -1 4194304 0");
    addProcess("600", "", {}, "600 (Cleared) S 1 0 0 0 -1 4194304 0");
    addProcess("700", "", {}, "700 (Zombie) Z 1 0 0 0 -1 4194308 0");
    addProcess("800", "", {}, "800 (Thread) I 2 0 0 0 -1 69238880 0");
    addProcess("900", "", {}, "900 (LongProgramName) S 1 0 0 0 -1 4194304 0");
    addProcess("950", "", {}, "garbage");
    addProcess("990", "", {}, "");
    // Another user's programs, one of them of the same name as one of ours;
    // the user is the real one, not the effective one.
    addProcess("1100", "/usr/bin/VXQClient", {}, {}, "Uid:\t1001\t1001\t1001\t1001\n");
    addProcess("1200", "/usr/bin/VXQOnlyOther", {}, {}, "Uid:\t1001\t1001\t1001\t1001\n");
    addProcess("1300", "", QByteArray("/usr/bin/VXQHidden\0", 19), {}, "Uid:\t1001\t1001\t1001\t1001\n");
    addProcess("1400", "/usr/bin/VXQEffective", {}, {}, "Uid:\t1001\t1000\t1000\t1000\n");
    addProcess("1500", "/usr/bin/VXQReal", {}, {}, "Uid:\t1000\t1001\t1001\t1001\n");
    // A user that cannot be read: the process ended while being looked at.
    addProcess("1600", "/usr/bin/VXQNoStatus", {}, {}, {});
    addProcess("1700", "/usr/bin/VXQBadStatus", {}, {}, "Uid:\tnobody\n");

    struct Case {
        const char* name;
        pid_t skip;
        uid_t user;
        bool expected;
    };
    const Case cases[] = {
        {"VXQClient", 1, user, true},
        {"VXQClient", 100, user, true}, // still the copy with the unreadable link
        {"VXQClient", 100, other, true},
        {"VXQMultisport", 100, user, true},
        {"VXQMultisport", 1, other, false},
        {"Renamed", 1, user, false}, // the link wins over the command line
        {"VXQDesigner", 1, user, true},
        {"VXQDesigner", 500, user, false},
        {"Other3", 1, user, false},
        {"Cleared", 1, user, true},
        {"Zombie", 1, user, false},
        {"Thread", 1, user, false},
        {"kworker/0:1", 1, user, false},
        {"LongProgramName", 1, user, false},  // may be cut from a longer name
        {"LongProgramNameX", 1, user, false}, // may be another program of that start
        {"Other", 1, user, false},
        {"Other2", 1, user, false},
        {"VXQClient (deleted)", 1, user, false},
        {"garbage", 1, user, false},
        {"VXQOnlyOther", 1, user, false},
        {"VXQOnlyOther", 1, other, true},
        {"VXQHidden", 1, user, false},
        {"VXQHidden", 1, other, true},
        {"VXQEffective", 1, user, false},
        {"VXQReal", 1, user, true},
        {"VXQNoStatus", 1, user, false},
        {"VXQBadStatus", 1, user, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isProgramRunning(c.name, c.skip, c.user, root), c.expected)
            << c.name << " skipping " << c.skip << " for user " << c.user;
    EXPECT_FALSE(isProgramRunning("VXQClient", 1, user, root + "/missing"));
}

namespace {

// Runs check in a child process of user nobody; its exit code, or -1 where
// the child cannot become nobody.
int exitCodeAsNobody(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::alarm(20);
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// A program of another user is not counted, even of the same name; a
// program of the own user is found although its link cannot be read. As
// root the check runs in a child that becomes user nobody and starts an
// execute-only copy of its own; as any other user only the own copy is
// checked.
TEST(ProcessList, CountsOnlyTheUsersOwnPrograms) {
    const bool asRoot = ::geteuid() == 0;
    RunningCopy copy(asRoot ? QFile::Permissions() : QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    ASSERT_TRUE(copy.started);
    const QByteArray exeLink = "/proc/" + QByteArray::number(copy.process.processId()) + "/exe";

    if (!asRoot) {
        char target[PATH_MAX];
        if (::readlink(exeLink.constData(), target, sizeof target) > 0)
            GTEST_SKIP() << "this user may read every process's program link";
        EXPECT_TRUE(QeString::IsProcessRunning(copy.name));
        return;
    }

    // A folder that user nobody may enter, with an execute-only copy of the
    // same program under the name of root's copy and under one of its own.
    QTemporaryDir open(QDir::tempPath() + "/vistrel-other-XXXXXX");
    ASSERT_TRUE(open.isValid());
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
    const QString ownName = copy.name + "N";
    const QFile::Permissions exeOnly = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString& name : {copy.name, ownName}) {
        ASSERT_TRUE(QFile::copy(copy.folder + "/" + copy.name, open.path() + "/" + name));
        ASSERT_TRUE(QFile::setPermissions(open.path() + "/" + name, exeOnly));
    }
    const QByteArray ownPath = QFile::encodeName(open.path() + "/" + ownName);

    const int code = exitCodeAsNobody([&] {
        // Root's copy: its link cannot be read, its command line can.
        char target[PATH_MAX];
        if (::readlink(exeLink.constData(), target, sizeof target) > 0)
            return 101;
        const bool rootsFound = isProgramRunning(copy.name, ::getpid(), ::getuid());
        const pid_t own = ::fork();
        if (own == 0) {
            ::execl(ownPath.constData(), ownPath.constData(), "30", static_cast<char*>(nullptr));
            ::_exit(102);
        }
        bool ownFound = false;
        for (int i = 0; i < 200 && !ownFound; ++i) {
            ::usleep(10000);
            ownFound = isProgramRunning(ownName, ::getpid(), ::getuid());
        }
        ::kill(own, SIGKILL);
        ::waitpid(own, nullptr, 0);
        return (rootsFound ? 1 : 0) | (ownFound ? 0 : 2);
    });
    if (code == -1 || code == 101)
        GTEST_SKIP() << "cannot run a check as another user here (" << code << ")";
    EXPECT_EQ(code & 1, 0) << "root's program counted for user nobody";
    EXPECT_EQ(code & 2, 0) << "nobody's own execute-only program not found";
}

// Programs of another process namespace that /proc shows as well (a
// container, a test's private run) are not counted: by their ns/pid links,
// or, where a link cannot be read, by the depth of their namespace.
TEST(ProcessList, CountsOnlyTheCallersProcessNamespace) {
    const QString root = vistrel::test::testRoot() + "/proc-ns";
    QDir(root).removeRecursively();
    const auto addProcess = [&](const QString& pid, const QString& program, const QString& ns,
                                const QByteArray& nspid) {
        const QString dir = root + "/" + pid;
        ASSERT_TRUE(QDir().mkpath(dir + "/ns"));
        ASSERT_TRUE(QFile::link("/usr/bin/" + program, dir + "/exe"));
        if (!ns.isEmpty())
            ASSERT_TRUE(QFile::link(ns, dir + "/ns/pid"));
        QFile status(dir + "/status");
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("Name:\tx\nUid:\t1000\t1000\t1000\t1000\n" +
                     (nspid.isEmpty() ? QByteArray() : "NSpid:\t" + nspid + "\n"));
    };
    addProcess("self", "Own", "pid:[4026531836]", "10");
    addProcess("100", "VXQClient", "pid:[4026532999]", "100\t1");
    addProcess("200", "VXQMultisport", "pid:[4026531836]", "200");
    // Links that cannot be read: the depth decides, or nothing does.
    addProcess("300", "VXQDesigner", "", "300\t1");
    addProcess("400", "VXQOther", "", "400");
    addProcess("500", "VXQNoNamespace", "", "");
    // A link is read before the depth: another namespace at the same depth.
    addProcess("600", "VXQSibling", "pid:[4026533000]", "600");
    const std::pair<const char*, bool> cases[] = {
        {"VXQClient", false}, {"VXQMultisport", true},  {"VXQDesigner", false},
        {"VXQOther", true},   {"VXQNoNamespace", true}, {"VXQSibling", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(isProgramRunning(name, 1, 1000, root), expected) << name;
}

// A real program in a process namespace of its own (as root, by unshare).
TEST(ProcessList, AProgramOfAChildNamespaceIsNoInstance) {
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (::geteuid() != 0 || unshare.isEmpty())
        GTEST_SKIP() << "needs root and unshare for a process namespace";
    RunningCopy copy; // stopped at once; its copy of sleep is used below
    ASSERT_TRUE(copy.started);
    copy.process.kill();
    copy.process.waitForFinished(5000);
    QProcess inside;
    inside.start(unshare, {"--pid", "--fork", "--kill-child", copy.folder + "/" + copy.name, "30"});
    ASSERT_TRUE(inside.waitForStarted(vistrel::test::HangMs));
    // It runs: /proc shows it, by its program's name.
    const auto shown = [&] {
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (programNameOfProcess("/proc/" + entry) == copy.name)
                return true;
        return false;
    };
    EXPECT_TRUE(vistrel::test::waitUntil(shown, 10000));
    EXPECT_FALSE(QeString::IsProcessRunning(copy.name));
    inside.kill();
    inside.waitForFinished(5000);
}
