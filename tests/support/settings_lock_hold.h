#pragma once
// A program under test held in its start: the test holds the settings
// store's lock, as another program in the middle of a write would, and the
// program waits for it at its first write of its start (a few seconds at
// most; then it goes on without the lock). While the program has the lock
// file open it is in its start for certain, past the first line of its
// main: a signal sent then comes during the start, on a quiet machine as on
// a busy one.

#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vistrel::test {

class SettingsLockHold {
public:
    // Takes the lock of the settings file of this process's settings folder.
    // The test writes no settings itself while it holds it.
    SettingsLockHold() : m_path(platform::Registry::settingsFilePath() + QStringLiteral(".lock")) {
        QDir().mkpath(QFileInfo(m_path).path());
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
        m_path = QFileInfo(m_path).canonicalFilePath();
    }
    ~SettingsLockHold() { release(); }
    SettingsLockHold(const SettingsLockHold&) = delete;
    SettingsLockHold& operator=(const SettingsLockHold&) = delete;

    bool held() const { return m_held; }

    // True while the process has the lock file open: it waits for the lock.
    bool awaitedBy(qint64 pid) const {
        const QString folder = QStringLiteral("/proc/%1/fd/").arg(pid);
        const QByteArray wanted = QFile::encodeName(m_path);
        char target[4096];
        for (const QString& fd : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const ssize_t size = ::readlink(QFile::encodeName(folder + fd).constData(), target, sizeof target);
            if (size > 0 && QByteArray(target, int(size)) == wanted)
                return true;
        }
        return false;
    }

    void release() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_held = false;
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace vistrel::test
