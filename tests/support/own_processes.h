#pragma once
// Programs under test apart from the machine's other processes. Each program
// refuses to start while another process of its user runs a program of its
// file name, so a VXQClient or VXQMultisport that someone runs on the same
// machine would fail a test that starts one.
//
// As root the programs started here run in a process namespace of their own
// and each sees only that namespace in /proc; the thread's other processes
// start outside it as before. Elsewhere the programs run from private copies
// of their executables under file names of their own. Create and use it on
// one thread.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace vistrel::test {

class OwnProcesses {
public:
    OwnProcesses();
    ~OwnProcesses();
    OwnProcesses(const OwnProcesses&) = delete;
    OwnProcesses& operator=(const OwnProcesses&) = delete;

    // True when the processes run in a namespace of their own.
    bool isolated() const { return m_outerNamespace >= 0; }

    // Starts program as process does (arguments as given): in the own
    // namespace, or from a private copy of the program. The caller waits for
    // the start.
    void start(QProcess& process, const QString& program, const QStringList& arguments = {});

private:
    // Starts the program in the namespace with a /proc of its own; false
    // (nothing started) without the namespace.
    bool startInside(QProcess& process, const QString& program, const QStringList& arguments);
    void leaveNamespace();
    QString privateCopy(const QString& program);

    int m_outerNamespace = -1; // the thread's own process namespace
    int m_innerNamespace = -1;
    QProcess m_holder; // the namespace's first process; all end with it
    std::unique_ptr<QTemporaryDir> m_copies;
};

// Processes of this user that run programs of the given file names until the
// object ends: copies of sleep, enough for a program's single-instance check
// to take them for a running VXQClient or VXQMultisport. Made before an
// OwnProcesses, they stand for the machine's other programs.
class RunningNamesakes {
public:
    explicit RunningNamesakes(const QStringList& fileNames);
    ~RunningNamesakes();
    RunningNamesakes(const RunningNamesakes&) = delete;
    RunningNamesakes& operator=(const RunningNamesakes&) = delete;

    bool running() const;

private:
    QTemporaryDir m_folder;
    qsizetype m_wanted = 0;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace vistrel::test
