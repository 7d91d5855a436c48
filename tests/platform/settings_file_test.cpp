// The settings file under faults: damaged files kept before they are written
// over, programs killed while they write, files too large to parse at every
// read, and files that cannot be written.
#include "platform/file_replace.h"
#include "platform/registry.h"
#include "platform/settings_file.h"
#include "platform/store_reports.h"
#include "tests/support/bad_files.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using vistrel::platform::FileKind;
using vistrel::platform::Registry;
namespace FileSizeLimit = vistrel::platform::FileSizeLimit;
using vistrel::platform::RegistryError;
using vistrel::platform::RegistryRoot;

namespace {

constexpr auto User = RegistryRoot::CurrentUser;
const QString SettingsKey = "Software\\ZELK-TIMING\\Vistrel\\Client\\Settings";
const QString RaceKey = "Software\\ZELK-TIMING\\Vistrel\\Race";

QString settingsPath() {
    return Registry::settingsFilePath();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A settings folder of its own for each case of a table.
void freshSettingsFolder() {
    static int folders = 0;
    const QString config = vistrel::test::testRoot() + "/config" + QString::number(++folders);
    QDir().mkpath(config);
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
}

QStringList temporaryFiles() {
    return QFileInfo(settingsPath()).absoluteDir().entryList({"Vistrel.reg.*.tmp"}, QDir::Files);
}

// What this process has read from files so far (/proc/self/io).
qint64 bytesReadByThisProcess() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return 0;
}

// Records the store's notices while it lives.
struct Notices {
    Notices() {
        Registry::setNoticeHandler([this](const QString& text) { texts << text; });
    }
    ~Notices() { Registry::setNoticeHandler(nullptr); }
    QStringList texts;
};

const QByteArray GoodFile = "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Files]\r\n"
                            "\"Work Directory\"=\"/srv/vistrel/\"\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                            "\"UDP Port\"=dword:00000fa0\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Console]\r\n"
                            "\"Key\"=\"console's own\"\r\n";

// A good file grown past the size limit (sparse: no disk taken).
constexpr qint64 OversizedFile = 4 * FileSizeLimit::Settings;
void writeOversizedFile() {
    writeFile(GoodFile);
    QFile file(settingsPath());
    ASSERT_TRUE(file.resize(OversizedFile));
}

QByteArray binaryGarbage(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(random.bounded(256));
    return bytes;
}

// Each test in a settings folder of its own, also when the tests run in one
// process.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        freshSettingsFolder();
        // Notices of an earlier test nobody heard are not this test's.
        Registry::setNoticeHandler([](const QString&) {});
        Registry::setNoticeHandler(nullptr);
    }
};

} // namespace

TEST_F(SettingsFile, DamagedFileIsKeptBeforeItIsWrittenOver) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<int> port; // what can still be read
    };
    const std::vector<Case> cases = {
        {"binary garbage", binaryGarbage(4000, 1), std::nullopt},
        {"garbage after good lines", GoodFile + binaryGarbage(500, 2), 4000},
        {"cut off", GoodFile.left(GoodFile.size() - 12), 4000},
        {"NULs after a crash", QByteArray(4096, '\0'), std::nullopt},
    };
    for (const Case& c : cases) {
        freshSettingsFolder();
        writeFile(c.bytes);
        const QString backup = settingsPath() + ".bak";
        Notices notices;
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), c.port) << c.what;
        EXPECT_FALSE(QFile::exists(backup)) << c.what; // reading keeps nothing

        Registry::writeInteger(User, SettingsKey, "Always on Top", 0);
        EXPECT_EQ(bytesOf(backup), c.bytes) << c.what;
        ASSERT_EQ(notices.texts.size(), 1) << c.what;
        EXPECT_TRUE(notices.texts[0].contains(backup)) << notices.texts[0].toStdString();
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), c.port) << c.what;
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Always on Top"), 0) << c.what;

        // The file written reads completely: no second copy, no notice.
        Registry::writeInteger(User, SettingsKey, "Always on Top", 1);
        EXPECT_EQ(bytesOf(backup), c.bytes) << c.what;
        EXPECT_EQ(notices.texts.size(), 1) << c.what;
        EXPECT_FALSE(bytesOf(settingsPath()).contains('\0')) << c.what;
    }
}

TEST_F(SettingsFile, OneBackupKeptUntilTheFileWasReadCompletely) {
    const QByteArray first = GoodFile + "\"Cut\"=\"fir";
    const QByteArray second = GoodFile + "\"Cut\"=\"sec";
    const QString backup = settingsPath() + ".bak";
    writeFile(first);
    Registry::writeInteger(User, SettingsKey, "A", 1);
    EXPECT_EQ(bytesOf(backup), first);

    // Damaged again before any complete read: the older copy stays.
    writeFile(second);
    Registry::writeInteger(User, SettingsKey, "A", 2);
    EXPECT_EQ(bytesOf(backup), first);

    // After a complete read the next damaged file is the one kept.
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "A"), 2);
    writeFile(second);
    Registry::writeInteger(User, SettingsKey, "A", 3);
    EXPECT_EQ(bytesOf(backup), second);
}

TEST_F(SettingsFile, DamagedFileIsNotWrittenWhenItCannotBeKept) {
    const QByteArray damaged = GoodFile + binaryGarbage(100, 3);
    writeFile(damaged);
    // A folder in the way of the copy.
    QDir().mkpath(settingsPath() + ".bak/inside");
    EXPECT_THROW(Registry::writeInteger(User, SettingsKey, "A", 1), RegistryError);
    EXPECT_EQ(bytesOf(settingsPath()), damaged);
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST_F(SettingsFile, Utf16WithoutByteOrderMarkIsRead) {
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        freshSettingsFolder();
        QStringEncoder encoder(encoding);
        writeFile(encoder.encode(QString::fromUtf8(GoodFile)));
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), 4000);
        EXPECT_EQ(Registry::readString(User, "Software\\ZELK-TIMING\\Vistrel\\Console", "Key"), "console's own");
        Registry::writeInteger(User, SettingsKey, "Always on Top", 1);
        EXPECT_FALSE(QFile::exists(settingsPath() + ".bak"));
        // Written back as UTF-8, every line kept.
        EXPECT_TRUE(bytesOf(settingsPath()).startsWith(GoodFile.left(GoodFile.indexOf("\"UDP Port\""))));
        EXPECT_EQ(Registry::readString(User, "Software\\ZELK-TIMING\\Vistrel\\Client\\Files", "Work Directory"),
                  "/srv/vistrel/");
    }
}

// What a program killed in the middle of a write leaves behind: its lock
// file, the old guard file of earlier versions, a half-written temporary
// file. None of it delays the next program.
TEST_F(SettingsFile, ProgramKilledWhileWritingDelaysNobody) {
    Registry::writeInteger(User, SettingsKey, "Before", 1);
    QProcess holder;
    holder.start(VISTREL_REGISTRY_WRITER, {"hold"});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readAll(), "holding\n");
    EXPECT_EQ(temporaryFiles().size(), 1);
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(10000));
    QFile oldGuard(settingsPath() + ".access.lock");
    ASSERT_TRUE(oldGuard.open(QIODevice::WriteOnly)); // empty, as left by a kill
    oldGuard.close();

    QElapsedTimer clock;
    clock.start();
    Registry::writeInteger(User, SettingsKey, "After", 2);
    const qint64 writeMs = clock.elapsed();
    EXPECT_LT(writeMs, 1000);
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "After"), 2);
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Before"), 1);
    EXPECT_TRUE(temporaryFiles().isEmpty()); // the dead writer's half file is gone
    RecordProperty("write_after_kill_ms", int(writeMs));
}

TEST_F(SettingsFile, WriterKilledAtAnyMomentLeavesAWholeFile) {
    Registry::writeString(User, SettingsKey, "Kept", "yes");
    Notices notices;
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(VISTREL_REGISTRY_WRITER, {"w" + QString::number(round), "100000"});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QThread::msleep(100 + QRandomGenerator::global()->bounded(300));
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(10000));

        QElapsedTimer clock;
        clock.start();
        Registry::writeInteger(User, SettingsKey, "Round", round);
        EXPECT_LT(clock.elapsed(), vistrel::platform::settingsfile::LockWaitMs) << round;
        EXPECT_TRUE(temporaryFiles().isEmpty()) << round;
        EXPECT_EQ(Registry::readString(User, SettingsKey, "Kept"), "yes") << round;
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Round"), round);
    }
    // The file was never found half written.
    EXPECT_TRUE(notices.texts.isEmpty()) << notices.texts.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(settingsPath() + ".bak"));
}

TEST_F(SettingsFile, LargeFileIsParsedOnceWhileItIsUnchanged) {
    QByteArray text = GoodFile + "\r\n[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Results]\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "\"Entry " + QByteArray::number(i) + "\"=\"result text " + QByteArray::number(i) + "\"\r\n";
    writeFile(text);
    // Changed long ago, so its time tells every change apart.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(settingsPath()).constData(), times, 0), 0);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), 4000);
    const qint64 firstNs = clock.nsecsElapsed();
    clock.restart();
    for (int i = 0; i < 400; ++i) {
        const QString n = QString::number(i * 250);
        ASSERT_EQ(Registry::readString(User, "Software\\ZELK-TIMING\\Vistrel\\Results", "Entry " + n),
                  "result text " + n);
    }
    const qint64 nextNs = clock.nsecsElapsed();
    EXPECT_LT(nextNs, firstNs); // 400 reads cost less than the one that parsed
    RecordProperty("first_read_us", int(firstNs / 1000));
    RecordProperty("next_400_reads_us", int(nextNs / 1000));
}

TEST_F(SettingsFile, EveryChangeOnDiskIsSeenAtOnce) {
    // Another program's write.
    Registry::writeInteger(User, RaceKey, "other-1", 5);
    EXPECT_EQ(Registry::readInteger(User, RaceKey, "other-1"), 5);
    QProcess writer;
    writer.start(VISTREL_REGISTRY_WRITER, {"other", "2"}); // other-1 = 1, same size
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(Registry::readInteger(User, RaceKey, "other-1"), 1);

    // An editor that writes the file in place, size unchanged, at once after
    // a read: same file, often the same time.
    for (int i = 0; i < 20; ++i) {
        const QByteArray text = "[HKEY_CURRENT_USER\\K]\r\n\"n\"=dword:0000000" + QByteArray::number(i % 10) + "\r\n";
        writeFile(text);
        ASSERT_EQ(Registry::readInteger(User, "K", "n"), i % 10) << i;
        writeFile(QByteArray(text).replace("dword:0000000", "dword:0000001"));
        ASSERT_EQ(Registry::readInteger(User, "K", "n"), 16 + i % 10) << i;
    }
}

TEST_F(SettingsFile, UnsavableSettingsAreReportedInsteadOfRaisedWhenAsked) {
    // A folder below a plain file cannot be created, even by root.
    const QString blocker = vistrel::test::testRoot() + "/blocker";
    QFile(blocker).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
    QString reason;
    EXPECT_FALSE(Registry::canSave(&reason));
    EXPECT_TRUE(reason.contains(blocker)) << reason.toStdString();

    QStringList failures;
    Registry::setSaveFailureHandler([&](const QString& text) { failures << text; });
    EXPECT_NO_THROW(Registry::writeInteger(User, SettingsKey, "a", 1));
    Registry::setSaveFailureHandler(nullptr);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("Failed to set data for 'a'")) << failures[0].toStdString();
    EXPECT_THROW(Registry::writeInteger(User, SettingsKey, "a", 1), RegistryError);
    // The machine-wide root raises either way.
    Registry::setSaveFailureHandler([&](const QString& text) { failures << text; });
    EXPECT_THROW(Registry::writeInteger(RegistryRoot::LocalMachine, SettingsKey, "a", 1), RegistryError);
    Registry::setSaveFailureHandler(nullptr);

    freshSettingsFolder();
    EXPECT_TRUE(Registry::canSave());
}

TEST_F(SettingsFile, NoticesBeforeAHandlerReachTheFirstHandler) {
    writeFile(GoodFile + binaryGarbage(50, 4));
    Registry::writeInteger(User, SettingsKey, "A", 1); // nobody listens yet
    Notices notices;
    ASSERT_EQ(notices.texts.size(), 1);
    EXPECT_TRUE(notices.texts[0].contains(".bak"));
}

// No regular file in the settings file's place (a named pipe, a device, a
// socket, a folder): the store reads nothing and never waits on it, so
// every program starts with its defaults; it says it cannot save, and
// leaves the file as it is.
TEST_F(SettingsFile, NoRegularFileInItsPlaceIsNeitherWaitedOnNorWrittenOver) {
    vistrel::test::BadFiles bad;
    for (const vistrel::test::BadPlacement& file : bad.placements(FileKind::Settings)) {
        if (file.oversized)
            continue;
        SCOPED_TRACE(file.name);
        freshSettingsFolder();
        file.put(settingsPath());
        const QFileInfo before(settingsPath());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), std::nullopt);
        EXPECT_EQ(Registry::readString(User, "Software\\ZELK-TIMING\\Vistrel\\Client\\Files", "Work Directory"),
                  std::nullopt);
        QString reason;
        EXPECT_FALSE(Registry::canSave(&reason));
        EXPECT_TRUE(reason.contains(settingsPath())) << reason.toStdString();
        EXPECT_THROW(Registry::writeInteger(User, SettingsKey, "UDP Port", 4000), RegistryError);
        EXPECT_EQ(Registry::contentVersion(), std::nullopt);
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
        const QFileInfo after(settingsPath());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_FALSE(after.isFile() && !after.isSymLink());
        EXPECT_FALSE(QFileInfo::exists(settingsPath() + ".bak"));
        EXPECT_TRUE(temporaryFiles().isEmpty());
    }
}

// A file over the size limit is read as far as the limit, as a file cut
// there, so that the values at its start are found; it is never written
// (it would lose all past the limit): every write says it cannot be saved,
// and the file stays as it is, no copy made of it.
TEST_F(SettingsFile, FileOverTheLimitIsReadToTheLimitAndNeverWritten) {
    ASSERT_NO_FATAL_FAILURE(writeOversizedFile());
    // Changed long ago: a read within the time granularity of its last
    // change would read it again to compare.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(settingsPath()).constData(), times, 0), 0);
    struct stat original {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &original), 0);
    Notices notices;
    QElapsedTimer clock;
    clock.start();
    const qint64 readBefore = bytesReadByThisProcess();
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), 4000);
    EXPECT_LT(bytesReadByThisProcess() - readBefore, FileSizeLimit::Settings + 1024 * 1024);
    EXPECT_EQ(Registry::readString(User, "Software\\ZELK-TIMING\\Vistrel\\Console", "Key"), "console's own");
    QStringList failures;
    Registry::setSaveFailureHandler([&](const QString& text) { failures << text; });
    for (int i = 0; i < 3; ++i)
        Registry::writeInteger(User, SettingsKey, "Always on Top", i);
    Registry::setSaveFailureHandler(nullptr);
    EXPECT_THROW(Registry::writeInteger(User, SettingsKey, "Always on Top", 1), RegistryError);
    EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains("larger than")) << failures[0].toStdString();
    // Not saved, so not read either.
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Always on Top"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, original.st_ino);
    EXPECT_EQ(after.st_size, original.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, original.st_mtim.tv_sec);
    EXPECT_FALSE(QFileInfo::exists(settingsPath() + ".bak"));
    EXPECT_TRUE(notices.texts.isEmpty()) << notices.texts.join('\n').toStdString();
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

// Three programs in a row save a value each while the file is over the
// limit (17 MB, a marker at its end): each says it could not save, and the
// file keeps every byte, the marker too.
TEST_F(SettingsFile, WritersInARowOnAFileOverTheLimitLoseNothing) {
    QByteArray text = GoodFile + "\r\n[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Results]\r\n";
    const QByteArray line = "\"Entry\"=\"" + QByteArray(200, 'r') + "\"\r\n";
    text.reserve(17'000'000 + 200);
    while (text.size() < 17'000'000)
        text += line;
    text += "\r\n[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Zz]\r\n\"Marker\"=\"end\"\r\n";
    writeFile(text);
    for (const char* writer : {"first", "second", "third"}) {
        QProcess process;
        process.start(VISTREL_REGISTRY_WRITER, {writer, "1"});
        ASSERT_TRUE(process.waitForFinished(60000)) << writer;
        EXPECT_EQ(process.exitCode(), 1) << writer; // the write raised: not saved
        EXPECT_TRUE(process.readAllStandardError().contains("larger than")) << writer;
    }
    EXPECT_TRUE(bytesOf(settingsPath()) == text);
    EXPECT_FALSE(QFileInfo::exists(settingsPath() + ".bak"));
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

// A change that would take the file past the limit is not written: the
// file could not be read back whole.
TEST_F(SettingsFile, ChangeThatWouldGrowTheFilePastTheLimitIsNotWritten) {
    // The file's own lines, and a comment that takes it to 100 bytes below
    // the limit.
    QByteArray text = GoodFile + ";";
    text += QByteArray(FileSizeLimit::Settings - 100 - text.size() - 2, 'c') + "\r\n";
    ASSERT_EQ(text.size(), FileSizeLimit::Settings - 100);
    writeFile(text);
    EXPECT_THROW(Registry::writeString(User, SettingsKey, "Long", QString(200, u'x')), RegistryError);
    EXPECT_TRUE(bytesOf(settingsPath()) == text);
    EXPECT_EQ(Registry::readString(User, SettingsKey, "Long"), std::nullopt);
    Registry::writeInteger(User, SettingsKey, "Short", 1); // still fits
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Short"), 1);
    EXPECT_LE(QFileInfo(settingsPath()).size(), FileSizeLimit::Settings);
}

// Names of temporary files with this process's pid that an earlier process
// of the same pid left (pids repeat, in containers most of all) are passed
// over: the damaged file is still kept as the backup, and the file written.
TEST_F(SettingsFile, LeftoverTemporariesOfThisPidStopNoSave) {
    const QByteArray damaged = GoodFile + binaryGarbage(100, 6);
    writeFile(damaged);
    const QByteArray file = QFile::encodeName(settingsPath());
    const QByteArray own = '.' + QByteArray::number(qint64(::getpid())) + '-';
    // The next writes take the numbers after the one handed out now.
    const QByteArray now = vistrel::platform::temporaryName(file);
    const qint64 n = now.mid(file.size() + own.size()).chopped(4).toLongLong();
    ASSERT_EQ(now, file + own + QByteArray::number(n) + ".tmp");
    for (const QByteArray& base : {file, file + ".bak"})
        for (qint64 i = 1; i <= 10; ++i) {
            QFile left(QFile::decodeName(base + own + QByteArray::number(n + i) + ".tmp"));
            ASSERT_TRUE(left.open(QIODevice::WriteOnly)) << left.fileName().toStdString();
        }
    Notices notices;
    EXPECT_NO_THROW(Registry::writeInteger(User, SettingsKey, "Always on Top", 1));
    EXPECT_EQ(bytesOf(settingsPath() + ".bak"), damaged);
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Always on Top"), 1);
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "UDP Port"), 4000);
    EXPECT_EQ(notices.texts.size(), 1);
}

// The copy of a damaged file takes the backup's name whatever has it, and
// never reads or writes what is there: a named pipe is not waited on, and a
// symbolic link (to a pipe, to a file elsewhere, to nothing) is replaced,
// what it names staying as it was.
TEST_F(SettingsFile, NothingInTheBackupsPlaceIsWaitedOnOrWrittenThrough) {
    vistrel::test::BadFiles bad;
    const QList<vistrel::test::BadPlacement> placements = bad.placements(FileKind::Settings);
    const QByteArray damaged = GoodFile + binaryGarbage(100, 5);
    const QString elsewhere = vistrel::test::testRoot() + "/elsewhere";
    QDir().mkpath(elsewhere);
    const QString otherFile = elsewhere + "/operator's file";
    const QByteArray otherBytes = "not settings\n";
    struct Case {
        const char* what;
        std::function<void(const QString& backup)> put;
        std::function<void()> check; // what the link named is unchanged
    };
    const auto placement = [&](const char* name) {
        const auto* p = vistrel::test::BadFiles::placementNamed(placements, name);
        return [p](const QString& backup) { ASSERT_NE(p, nullptr); p->put(backup); };
    };
    const std::vector<Case> cases = {
        {"named pipe", placement("named pipe"), [] {}},
        {"link to a named pipe", placement("link to a named pipe"), [] {}},
        {"link to a file elsewhere",
         [&](const QString& backup) {
             QFile other(otherFile);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write(otherBytes);
             other.close();
             ASSERT_TRUE(QFile::link(otherFile, backup));
         },
         [&] { EXPECT_EQ(bytesOf(otherFile), otherBytes); }},
        {"link to nothing",
         [&](const QString& backup) { ASSERT_TRUE(QFile::link(elsewhere + "/not there", backup)); },
         [&] { EXPECT_FALSE(QFileInfo::exists(elsewhere + "/not there")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettingsFolder();
        writeFile(damaged);
        const QString backup = settingsPath() + ".bak";
        ASSERT_NO_FATAL_FAILURE(c.put(backup));
        const QString target = QFileInfo(backup).symLinkTarget();
        struct stat st {};
        const bool namesAPipe = ::stat(QFile::encodeName(backup).constData(), &st) == 0 && S_ISFIFO(st.st_mode) &&
                                !target.isEmpty();
        QElapsedTimer clock;
        clock.start();
        EXPECT_NO_THROW(Registry::writeInteger(User, SettingsKey, "A", 1));
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
        EXPECT_FALSE(QFileInfo(backup).isSymLink());
        EXPECT_EQ(bytesOf(backup), damaged);
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "A"), 1);
        c.check();
        if (namesAPipe) {
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        }
    }
}

// A damaged file whose backup's name a read-only file has: for a user whom
// the permissions bind, the copy replaces it as any other file in a folder
// of theirs, and the settings are written. A folder there keeps refusing.
// Root writes anything, so as root the writer runs as "nobody".
TEST_F(SettingsFile, AReadOnlyBackupIsReplacedForAnOrdinaryUser) {
    const bool root = ::geteuid() == 0;
    if (root && !QFile::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs setpriv (util-linux) to act as another user";
    struct Case {
        const char* what;
        bool folder; // a folder in the backup's place, else a read-only file
    };
    const Case cases[] = {{"read-only file", false}, {"folder", true}};
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The other user reaches the folders of this test.
    QFile::setPermissions(vistrel::test::testRoot(),
                          readOnly | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    const QByteArray damaged = GoodFile + binaryGarbage(100, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSettingsFolder();
        writeFile(damaged);
        const QString backup = settingsPath() + ".bak";
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(backup));
        } else {
            QFile old(backup);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an older backup\n");
            old.close();
            ASSERT_TRUE(QFile::setPermissions(backup, readOnly));
        }
        QProcess writer;
        if (root) {
            const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
            for (const QString& path : {config, config + "/ZELK-TIMING", settingsPath(), backup})
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            writer.start("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                              VISTREL_REGISTRY_WRITER, "nobody", "1"});
        } else {
            writer.start(VISTREL_REGISTRY_WRITER, {"nobody", "1"});
        }
        ASSERT_TRUE(writer.waitForFinished(vistrel::test::HangMs));
        if (root && (writer.exitCode() == 126 || writer.exitCode() == 127))
            GTEST_SKIP() << "the test program cannot run as another user here";
        const QByteArray error = writer.readAllStandardError();
        if (c.folder) {
            EXPECT_EQ(writer.exitCode(), 1); // the write raised
            EXPECT_TRUE(error.contains("cannot keep the damaged")) << error.toStdString();
            EXPECT_TRUE(bytesOf(settingsPath()) == damaged);
            EXPECT_TRUE(QFileInfo(backup).isDir());
        } else {
            EXPECT_EQ(writer.exitCode(), 0) << error.toStdString();
            EXPECT_TRUE(bytesOf(backup) == damaged);
            EXPECT_TRUE(bytesOf(settingsPath()).contains("\"nobody-0\"=dword:00000000"));
        }
        EXPECT_TRUE(temporaryFiles().isEmpty());
    }
}

namespace {

// A second program that holds the settings lock until it is killed.
struct LockHolder {
    QProcess process;
    bool start() {
        process.start(VISTREL_REGISTRY_WRITER, {"hold"});
        return process.waitForReadyRead(10000) && process.readAll() == "holding\n";
    }
    void release() {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }
    ~LockHolder() {
        if (process.state() != QProcess::NotRunning)
            release();
    }
};

constexpr qint64 LockWaitMs = vistrel::platform::settingsfile::LockWaitMs;

} // namespace

// A settings lock that another program holds and never lets go: the first
// write waits for it once; then the values are kept (reads give them), the
// handler hears of it once, and no later write waits. Once the lock is free
// the next write saves every value kept.
TEST_F(SettingsFile, ALockHeldElsewhereCostsOneWaitAndLosesNothing) {
    Registry::writeInteger(User, SettingsKey, "Before", 1);
    LockHolder holder;
    ASSERT_TRUE(holder.start());
    const QByteArray before = bytesOf(settingsPath());
    QStringList failures;
    Registry::setSaveFailureHandler([&](const QString& text) { failures << text; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i)
        Registry::writeInteger(User, SettingsKey, "Value " + QString::number(i), i);
    const qint64 writesMs = clock.elapsed();
    EXPECT_GE(writesMs, LockWaitMs - 100); // it did wait
    EXPECT_LT(writesMs, 4 * LockWaitMs);   // once, not twenty times
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("locked by another program")) << failures[0].toStdString();
    EXPECT_TRUE(Registry::keepsValuesForTheLock());
    EXPECT_EQ(bytesOf(settingsPath()), before);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Registry::readInteger(User, SettingsKey, "Value " + QString::number(i)), i);

    holder.release();
    clock.restart();
    Registry::writeInteger(User, SettingsKey, "After", 2);
    EXPECT_LT(clock.elapsed(), LockWaitMs);
    Registry::setSaveFailureHandler(nullptr);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(Registry::keepsValuesForTheLock());
    EXPECT_EQ(Registry::unsavedValues(), 0);
    const QByteArray after = bytesOf(settingsPath());
    EXPECT_TRUE(after.contains("\"Before\"=dword:00000001"));
    EXPECT_TRUE(after.contains("\"After\"=dword:00000002"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(after.contains("\"Value " + QByteArray::number(i) + "\"=dword:0000000" +
                                   QByteArray::number(i, 16).right(1)) ||
                    i >= 16)
            << i;
    EXPECT_TRUE(after.contains("\"Value 19\"=dword:00000013"));
}

// A program's connection to the store (StoreReports): a held lock is said
// once in the log and once in a box, every save goes on at once, and what
// was kept is written when the connection ends with the lock free. The
// first notice of the store (a damaged file kept) is shown in a box too.
TEST_F(SettingsFile, ProgramsHearOfAHeldLockOnceAndKeepTheirValues) {
    QStringList logged, boxes;
    auto reports = std::make_unique<vistrel::platform::StoreReports>(vistrel::platform::StoreReports::Sink{
        [&](const QString& text) { logged << text; }, [&](const QString& text) { boxes << text; }});
    reports->start();
    Registry::writeInteger(User, SettingsKey, "Before", 1);
    LockHolder holder;
    ASSERT_TRUE(holder.start());
    QElapsedTimer clock;
    clock.start();
    {
        Registry::Batch start;
        for (int i = 0; i < 30; ++i)
            Registry::writeInteger(User, SettingsKey, "Start " + QString::number(i), i);
    }
    for (int i = 0; i < 30; ++i)
        Registry::writeInteger(User, SettingsKey, "Later " + QString::number(i), i);
    EXPECT_LT(clock.elapsed(), 4 * LockWaitMs);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Settings cannot be saved now (")) << boxes[0].toStdString();
    EXPECT_EQ(logged, boxes);
    EXPECT_EQ(Registry::unsavedValues(), 60);
    holder.release();
    reports.reset();
    EXPECT_EQ(Registry::unsavedValues(), 0);
    const QByteArray after = bytesOf(settingsPath());
    EXPECT_TRUE(after.contains("\"Start 29\"=dword:0000001d"));
    EXPECT_TRUE(after.contains("\"Later 29\"=dword:0000001d"));

    // Notices: the first in a box, all in the log.
    freshSettingsFolder();
    logged.clear();
    boxes.clear();
    reports = std::make_unique<vistrel::platform::StoreReports>(vistrel::platform::StoreReports::Sink{
        [&](const QString& text) { logged << text; }, [&](const QString& text) { boxes << text; }});
    writeFile(GoodFile + binaryGarbage(50, 7));
    Registry::writeInteger(User, SettingsKey, "A", 1); // before the start: shown at the start
    EXPECT_TRUE(boxes.isEmpty());
    reports->start();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(settingsPath() + ".bak")) << boxes[0].toStdString();
    EXPECT_EQ(Registry::readInteger(User, SettingsKey, "A"), 1); // a complete read: the next is kept again
    writeFile(GoodFile + binaryGarbage(50, 8));
    Registry::writeInteger(User, SettingsKey, "A", 2);
    EXPECT_EQ(logged.size(), 2);
    EXPECT_EQ(boxes.size(), 1);
}

namespace {

// CPU time of the calling thread so far.
qint64 threadCpuMs() {
    rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

// Values kept for a held lock reach the file within seconds of the lock
// being freed, by the program's own retries in its event loop: no later
// write or close of the program is needed. While the lock stays held the
// retries neither wait for it (the event loop keeps its pace) nor spin (the
// thread stays idle between them), and the lock is said once.
TEST_F(SettingsFile, ValuesKeptForAHeldLockAreWrittenSoonAfterItIsFreed) {
    using vistrel::platform::StoreReports;
    QStringList boxes;
    StoreReports reports(StoreReports::Sink{[](const QString&) {}, [&](const QString& text) { boxes << text; }});
    reports.start();
    Registry::writeInteger(User, SettingsKey, "Before", 1);
    LockHolder holder;
    ASSERT_TRUE(holder.start());
    const QByteArray before = bytesOf(settingsPath());
    for (int i = 0; i < 20; ++i)
        Registry::writeInteger(User, SettingsKey, "Kept " + QString::number(i), i);
    ASSERT_EQ(Registry::unsavedValues(), 20);

    // Held for a few retries: an event loop with a tick every 50 ms.
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    tick.start(50);
    sinceTick.start();
    QTimer::singleShot(4 * StoreReports::LockRetryMs, &loop, &QEventLoop::quit);
    const qint64 cpuBefore = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    loop.exec();
    const qint64 cpuMs = threadCpuMs() - cpuBefore;
    const qint64 wallMs = wall.elapsed();
    tick.stop();
    std::printf("[ figure ] lock held: longest pause of the event loop %lld ms, CPU %lld ms in %lld ms\n",
                longestGap, cpuMs, wallMs);
    EXPECT_LT(longestGap, LockWaitMs / 2); // no retry waits for the lock
    EXPECT_LT(cpuMs, wallMs / 4);          // nor spins
    EXPECT_EQ(Registry::unsavedValues(), 20);
    EXPECT_EQ(bytesOf(settingsPath()), before);

    holder.release();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(vistrel::test::pumpUntil([] { return Registry::unsavedValues() == 0; }))
        << "the values kept are not written while the program runs";
    const qint64 writtenMs = clock.elapsed();
    std::printf("[ figure ] lock freed to the values kept in the file: %lld ms\n", writtenMs);
    EXPECT_LT(writtenMs, 10 * StoreReports::LockRetryMs);
    const QByteArray after = bytesOf(settingsPath());
    EXPECT_TRUE(after.contains("\"Before\"=dword:00000001"));
    EXPECT_TRUE(after.contains("\"Kept 0\"=dword:00000000"));
    EXPECT_TRUE(after.contains("\"Kept 19\"=dword:00000013"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Settings cannot be saved now (")) << boxes[0].toStdString();
}
