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
}

OwnProcesses::~OwnProcesses() {
    if (!isolated())
        return;
    m_holder.kill();
    m_holder.waitForFinished(5000);
    ::close(m_innerNamespace);
    ::close(m_outerNamespace);
}

void OwnProcesses::start(QProcess& process, const QString& program, const QStringList& arguments) {
    if (!isolated() || ::setns(m_innerNamespace, CLONE_NEWPID) != 0) {
        process.start(privateCopy(program), arguments);
        return;
    }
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
