#include "tests/support/own_processes.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vistrel::test {

OwnProcesses::OwnProcesses() {
    if (::geteuid() != 0)
        return;
    const int outer = ::open("/proc/thread-self/ns/pid", O_RDONLY | O_CLOEXEC);
    if (outer < 0)
        return;
    int inner = -1;
    if (::unshare(CLONE_NEWPID) == 0) {
        // The first process becomes the namespace's init: while it lives,
        // later processes can join the namespace; when it is killed, they
        // all end. The namespace can be opened once it has a process.
        m_holder.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("infinity")});
        if (m_holder.waitForStarted(10000))
            inner = ::open("/proc/thread-self/ns/pid_for_children", O_RDONLY | O_CLOEXEC);
        // Every other process of this thread starts outside (an X server
        // there checks the lock files of other servers by their ids).
        ::setns(outer, CLONE_NEWPID);
    }
    if (inner < 0) {
        m_holder.kill();
        m_holder.waitForFinished(5000);
        ::close(outer);
        return;
    }
    m_outerNamespace = outer;
    m_innerNamespace = inner;
    // Where a process cannot have a /proc of its own, private copies serve.
    QProcess probe;
    if (!startInside(probe, QStandardPaths::findExecutable(QStringLiteral("true")), {}) ||
        !probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        leaveNamespace();
}

OwnProcesses::~OwnProcesses() {
    leaveNamespace();
}

void OwnProcesses::leaveNamespace() {
    if (!isolated())
        return;
    m_holder.kill();
    m_holder.waitForFinished(5000);
    ::close(m_innerNamespace);
    ::close(m_outerNamespace);
    m_innerNamespace = m_outerNamespace = -1;
}

void OwnProcesses::start(QProcess& process, const QString& program, const QStringList& arguments) {
    if (!startInside(process, program, arguments))
        process.start(privateCopy(program), arguments);
}

bool OwnProcesses::startInside(QProcess& process, const QString& program, const QStringList& arguments) {
    if (!isolated() || ::setns(m_innerNamespace, CLONE_NEWPID) != 0)
        return false;
    // A /proc of the namespace for this process alone, so that the
    // program's look at the running processes sees only the namespace's.
    // A child that cannot have one ends at once instead of looking at the
    // machine's.
    process.setChildProcessModifier([] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
            ::_exit(126);
    });
    process.start(program, arguments);
    ::setns(m_outerNamespace, CLONE_NEWPID);
    return true;
}

QString OwnProcesses::privateCopy(const QString& program) {
    if (!m_copies)
        m_copies = std::make_unique<QTemporaryDir>(testRoot() + "/programs-XXXXXX");
    const QString name = QFileInfo(program).fileName();
    // A copy is made once per program; later starts (a second instance) use it.
    const QStringList made = QDir(m_copies->path()).entryList({name + "-*"}, QDir::Files);
    if (!made.isEmpty())
        return m_copies->path() + "/" + made.first();
    const QString copy = m_copies->path() + "/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    // A hard link where the file system allows one; its own name all the same.
    const QString file = QFileInfo(program).canonicalFilePath();
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(copy).constData()) != 0)
        QFile::copy(file, copy);
    return copy;
}

RunningNamesakes::RunningNamesakes(const QStringList& fileNames)
    : m_folder(QDir::tempPath() + "/vistrel-namesakes-XXXXXX"), m_wanted(fileNames.size()) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    for (const QString& name : fileNames) {
        const QString path = m_folder.path() + "/" + name;
        if (sleep.isEmpty() || !QFile::copy(sleep, path))
            return;
        auto process = std::make_unique<QProcess>();
        process->start(path, {QStringLiteral("infinity")});
        if (!process->waitForStarted(10000))
            return;
        m_processes.push_back(std::move(process));
    }
}

RunningNamesakes::~RunningNamesakes() {
    for (const auto& process : m_processes) {
        process->kill();
        process->waitForFinished(5000);
    }
}

bool RunningNamesakes::running() const {
    for (const auto& process : m_processes)
        if (process->state() != QProcess::Running)
            return false;
    return qsizetype(m_processes.size()) == m_wanted;
}

} // namespace vistrel::test
