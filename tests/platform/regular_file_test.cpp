// The checked open of every file the programs read: regular files only,
// never blocking, and within the size limit of their kind.
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "tests/support/bad_files.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using namespace vistrel::platform;
using ::testing::HasSubstr;
using vistrel::test::BadFiles;

namespace {

const FileKind kKinds[] = {FileKind::Design, FileKind::Project, FileKind::Roster, FileKind::Language,
                           FileKind::Picture};

struct Reader {
    const char* name;
    std::function<void(const QString&, FileKind)> read;
};

const std::vector<Reader> kReaders = {
    {"open", [](const QString& p, FileKind k) { openRegularFile(p, k); }},
    {"read bytes", [](const QString& p, FileKind k) { readRegularFile(p, k); }},
    {"read text", [](const QString& p, FileKind k) { readTextFile(p, k); }},
    {"read lines", [](const QString& p, FileKind k) { readLines(p, k); }},
};

// Raises FileError naming the path and the reason, at once.
void expectRefused(const std::function<void()>& read, const QString& path, const char* reason) {
    QElapsedTimer clock;
    clock.start();
    try {
        read();
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path.toStdString()));
        EXPECT_THAT(e.what(), HasSubstr(reason));
    }
    EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
}

// This process has the file open for writing (the link's target, for a
// link).
bool openForWriting(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:") && (line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE) == O_WRONLY)
                return true;
    }
    return false;
}

} // namespace

// The watcher of the pipes opens a pipe put at a fixed path only while it is
// still a pipe there: what replaces it later (a link to the endless device,
// a regular file) is left alone, and the watcher stays free for the others.
TEST(BadFiles, ThePipeWatcherLeavesWhatReplacedAPlacedPipeAlone) {
    BadFiles bad;
    const QList<vistrel::test::BadPlacement> placements = bad.placements(FileKind::Settings);
    const auto* pipe = BadFiles::placementNamed(placements, "named pipe");
    ASSERT_NE(pipe, nullptr);
    const QString path = bad.folder() + "/placed/settings.reg";
    for (const char* later : {"endless device", "one byte over the limit"}) {
        SCOPED_TRACE(later);
        const auto* replacement = BadFiles::placementNamed(placements, later);
        ASSERT_NE(replacement, nullptr);
        pipe->put(path);
        replacement->put(path);
        // The watcher looks every 50 ms.
        QElapsedTimer clock;
        clock.start();
        bool opened = false;
        while (!opened && clock.elapsed() < 500) {
            opened = openForWriting(path);
            QThread::msleep(5);
        }
        EXPECT_FALSE(opened);
    }
}

TEST(RegularFile, NoReaderOpensAnythingButARegularFile) {
    BadFiles bad;
    for (const auto& file : bad.nonRegular(".txt")) {
        const char* reason = QString(file.name) == "folder" ? "it is a folder" : "Cannot open file";
        for (const Reader& reader : kReaders) {
            for (FileKind kind : kKinds) {
                SCOPED_TRACE(std::string(file.name) + ", " + reader.name + ", kind " + std::to_string(int(kind)));
                expectRefused([&] { reader.read(file.path, kind); }, file.path, reason);
            }
        }
        // Text read without a kind, as scripts are.
        SCOPED_TRACE(file.name);
        expectRefused([&] { readLines(file.path); }, file.path, reason);
    }
}

TEST(RegularFile, EachKindReadsUpToItsLimitAndRefusesOneByteMore) {
    BadFiles files;
    for (FileKind kind : kKinds) {
        SCOPED_TRACE(int(kind));
        const qint64 limit = fileSizeLimit(kind);
        const QString atLimit = files.ofSize(QStringLiteral("at%1").arg(int(kind)), limit);
        EXPECT_EQ(openRegularFile(atLimit, kind)->size(), limit);
        if (kind != FileKind::Picture) { // pictures are read by the picture reader
            EXPECT_EQ(readRegularFile(atLimit, kind).size(), limit);
        }
        QFile::remove(atLimit);

        const QString over = files.oversized(kind, ".txt");
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(reader.name);
            expectRefused([&] { reader.read(over, kind); }, over, "it is larger than");
        }
        QFile::remove(over);
    }
    // Without a kind, a text is read as a design.
    const QString over = files.oversized(FileKind::Design, ".txt");
    expectRefused([&] { readTextFile(over); }, over, "it is larger than");
}

TEST(RegularFile, ARegularFileThroughALinkReadsAsItself) {
    BadFiles files;
    const QString path = files.folder() + "/real.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("eins\r\nzwei\r\n");
    }
    ASSERT_TRUE(QFile::link(path, files.folder() + "/link.txt"));
    EXPECT_EQ(readLines(files.folder() + "/link.txt", FileKind::Project), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(readRegularFile(path, FileKind::Roster), QByteArray("eins\r\nzwei\r\n"));
}
