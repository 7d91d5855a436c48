#pragma once
// Counts how often a file is opened while the counter lives (any process,
// also after the file was replaced by a rename): the folder is watched, so
// that the count follows the name. Closes are watched too: the kernel
// merges an event with the one queued before it when both are the same, so
// that opens in a row would count once. It queues a bounded number of
// events; past that the count is "many" (overflowed).

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace vistrel::test {

class FileOpens {
public:
    explicit FileOpens(const QString& path) : m_name(QFile::encodeName(QFileInfo(path).fileName())) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 &&
            ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                IN_OPEN | IN_CLOSE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileOpens() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // False when the folder cannot be watched (it must exist).
    bool watching() const { return m_fd >= 0; }
    // More opens than the kernel could queue.
    bool overflowed() {
        drain();
        return m_overflowed;
    }
    // The opens so far (the count is only a lower bound once overflowed).
    int count() {
        drain();
        return m_count;
    }

private:
    void drain() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (int rounds = 0; m_fd >= 0 && rounds < 100000; ++rounds) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    m_overflowed = true;
                else if ((event->mask & IN_OPEN) && event->len > 0 && m_name == event->name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
    bool m_overflowed = false;
};

} // namespace vistrel::test
