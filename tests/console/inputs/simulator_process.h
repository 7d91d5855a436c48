#pragma once
// The device simulator as a program beside the test: started with its
// arguments from the test program's folder, its answer lines collected,
// commands written to its standard input.

#include "tests/support/event_loop.h"
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace vistrel::test {

class SimulatorProcess {
public:
    explicit SimulatorProcess(const QStringList& arguments) {
        process.setProgram(QCoreApplication::applicationDirPath() + "/mbx_simulator");
        process.setArguments(arguments);
        process.start();
    }
    ~SimulatorProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    bool started() { return process.waitForStarted(HangMs); }
    // Waits until an answer line starts with the pattern (a regular expression).
    bool waitSaid(const QString& start, int ms = HangMs) {
        const QRegularExpression pattern("^" + start);
        return pumpUntil(
            [&] {
                while (process.canReadLine())
                    said << QString::fromLocal8Bit(process.readLine()).trimmed();
                return !said.filter(pattern).isEmpty();
            },
            ms);
    }
    // One command line; the answers so far are forgotten.
    void command(const QByteArray& line) {
        said.clear();
        process.write(line + "\n");
    }
    // "quit", the end of its input, and its exit code (-1: it did not end).
    int quit() {
        process.write("quit\n");
        process.closeWriteChannel();
        return process.waitForFinished(5000) ? process.exitCode() : -1;
    }

    QProcess process;
    QStringList said;
};

} // namespace vistrel::test
