#pragma once
// Files that no reader may block on or read whole: a named pipe, a device
// that never ends, a folder, a socket, a link to the pipe; and files one byte
// over the size limit of a kind (sparse, so they take no disk). Each also in
// the place of a file a program reads at a fixed path (the settings store).
//
// A reader that opens the pipe anyway would wait for a writer for ever: a
// watcher thread opens every pipe for writing while someone reads it and
// closes it a second and a half later, so such a reader ends (with no error,
// and late) and its test fails instead of hanging. The watcher ends with the
// object.

#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace vistrel::test {

struct BadFile {
    const char* name;
    QString path;
};

// A bad file put at a fixed path that a program reads (the settings store's
// file): put replaces what is there with it, making the folder first.
// oversized: the file one byte over the limit, a regular file that may be
// read up to the limit (the others are no regular files).
struct BadPlacement {
    const char* name;
    std::function<void(const QString& path)> put;
    bool oversized = false;
};

class BadFiles {
public:
    BadFiles() {
        QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
        m_watcher = std::thread([this] { watchPipes(); });
    }
    ~BadFiles() {
        m_stop = true;
        m_watcher.join();
        for (int fd : m_sockets)
            ::close(fd);
    }
    BadFiles(const BadFiles&) = delete;
    BadFiles& operator=(const BadFiles&) = delete;

    QString folder() const { return m_dir.path(); }

    // The files that are no regular files, named with the suffix (".dcp",
    // ".png" ...) that a reader may go by. Made once per suffix.
    QList<BadFile> nonRegular(const QString& suffix) {
        const QString pipe = m_dir.filePath(QStringLiteral("pipe") + suffix);
        const QString link = m_dir.filePath(QStringLiteral("link") + suffix);
        const QString socket = m_dir.filePath(QStringLiteral("socket") + suffix);
        if (!QFileInfo::exists(pipe)) {
            ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
            QFile::link(pipe, link);
            bindSocket(socket);
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pipes.push_back(pipe);
        }
        return {
            {"named pipe", pipe},
            {"link to a named pipe", link},
            {"endless device", QStringLiteral("/dev/zero")},
            {"folder", m_dir.filePath(QStringLiteral("folder"))},
            {"socket", socket},
        };
    }

    // Each bad file in the place of one file, for readers of a fixed path:
    // a named pipe made there (watched as the others), links there to a
    // named pipe and to the endless device, a socket bound there, a folder,
    // and a file one byte over the limit of the kind that begins with head
    // (the rest a hole).
    static constexpr int PlacementCount = 6;
    QList<BadPlacement> placements(platform::FileKind kind, const QByteArray& head = {}) {
        const QList<BadFile> others = nonRegular(QStringLiteral(".placed"));
        const QString pipe = others[0].path;
        const auto clear = [](const QString& path) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            const QFileInfo info(path);
            if (info.isDir() && !info.isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        };
        const auto table = std::to_array<BadPlacement>({
            {"named pipe",
             [this, clear](const QString& path) {
                 clear(path);
                 ::mkfifo(QFile::encodeName(path).constData(), 0600);
                 const std::lock_guard<std::mutex> lock(m_mutex);
                 m_pipes.push_back(path);
             }},
            {"link to a named pipe",
             [clear, pipe](const QString& path) {
                 clear(path);
                 QFile::link(pipe, path);
             }},
            {"endless device",
             [clear](const QString& path) {
                 clear(path);
                 QFile::link(QStringLiteral("/dev/zero"), path);
             }},
            {"socket",
             [this, clear](const QString& path) {
                 clear(path);
                 bindSocket(path);
             }},
            {"folder",
             [clear](const QString& path) {
                 clear(path);
                 QDir().mkpath(path + QStringLiteral("/inside"));
             }},
            {"one byte over the limit",
             [clear, kind, head](const QString& path) {
                 clear(path);
                 QFile file(path);
                 if (file.open(QIODevice::WriteOnly)) {
                     file.write(head);
                     file.resize(platform::fileSizeLimit(kind) + 1);
                 }
             },
             true},
        });
        static_assert(std::tuple_size_v<decltype(table)> == PlacementCount);
        return QList<BadPlacement>(table.begin(), table.end());
    }

    // The placement of that name, or none.
    static const BadPlacement* placementNamed(const QList<BadPlacement>& placements, std::string_view name) {
        for (const BadPlacement& placement : placements)
            if (name == placement.name)
                return &placement;
        return nullptr;
    }

    // A file of the given size (sparse), named name.
    QString ofSize(const QString& name, qint64 size) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
        return path;
    }

    // One byte over the limit of the kind.
    QString oversized(platform::FileKind kind, const QString& suffix) {
        return ofSize(QStringLiteral("oversized%1").arg(int(kind)) + suffix, platform::fileSizeLimit(kind) + 1);
    }

private:
    void bindSocket(const QString& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        m_sockets.push_back(fd);
    }

    void watchPipes() {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QList<QByteArray> pipes;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                for (const QString& pipe : m_pipes)
                    pipes << QFile::encodeName(pipe);
            }
            for (const QByteArray& pipe : pipes) {
                // A pipe made at a fixed path may since have been replaced
                // by another bad file there (a link to the endless device, a
                // regular file): that is not opened.
                struct stat st {};
                if (::lstat(pipe.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                    continue;
                // Opens only while a reader has the pipe open. A reader
                // waiting for a writer gets one, and its end of file only
                // after a second and a half, so that its test sees it waited.
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0)
                    continue;
                for (int i = 0; i < 150 && !m_stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ::close(fd);
            }
        }
    }

    QTemporaryDir m_dir;
    std::mutex m_mutex;
    QList<QString> m_pipes; // guarded by m_mutex
    QList<int> m_sockets;
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};

} // namespace vistrel::test
