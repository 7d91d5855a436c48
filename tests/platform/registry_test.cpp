// The settings store through its public interface: the file on disk, typed
// values, names that ignore case, the machine-wide root, failures and two
// programs writing at once.
#include "platform/registry.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <algorithm>
#include <variant>
#include <gtest/gtest.h>
#include <unistd.h>

using Store = vistrel::platform::Registry;
using vistrel::platform::RegistryError;
using vistrel::platform::RegistryRoot;

namespace {

constexpr auto User = RegistryRoot::CurrentUser;
constexpr auto Machine = RegistryRoot::LocalMachine;
// A key path in the store's own form, with backslashes between the parts and no root name; the
// root is passed on its own.
const QString SettingsKey = "Software\\ZELK-TIMING\\Vistrel\\Client\\Settings";

// The settings file as raw bytes, or an empty array when it cannot be opened, for instance because
// it does not exist.
QByteArray fileBytes() {
    QFile file(Store::settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes raw bytes over the settings file, making its folder first.
void writeFileBytes(const QByteArray& bytes) {
    const QString path = Store::settingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Points the store at a copy of its file in a new folder, so that the next
// reads parse the text on disk rather than what this process wrote.
void reopenFromCopy() {
    // The counter gives every copy a folder of its own, so no two calls in one run share a file
    // name.
    static int copies = 0;
    const QString source = Store::settingsFilePath();
    const QString config = vistrel::test::testRoot() + "/copy" + QString::number(++copies);
    QDir().mkpath(config + "/ZELK-TIMING");
    ASSERT_TRUE(QFile::copy(source, config + "/ZELK-TIMING/Vistrel.reg"));
    // From here on the store reads and writes the copy.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
}

// Each test starts from no settings file and leaves the folders as it found
// them, even where it points the store elsewhere.
class RegistryFile : public ::testing::Test {
    vistrel::test::FreshSettingsFolders m_folders;
};

} // namespace

TEST_F(RegistryFile, SettingsFileFollowsXdgConfigHome) {
    // The path is the config folder, then a fixed subfolder and file name; without XDG_CONFIG_HOME
    // the config folder is .config under the home folder.
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(Store::settingsFilePath(), QString("/somewhere/config/ZELK-TIMING/Vistrel.reg"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Store::settingsFilePath(), QDir::homePath() + "/.config/ZELK-TIMING/Vistrel.reg");
    // A relative value would name another file after every change of the
    // current folder: it counts as unset.
    for (const char* relative : {"config", "./config", "../config"}) {
        qputenv("XDG_CONFIG_HOME", relative);
        EXPECT_EQ(Store::settingsFilePath(), QDir::homePath() + "/.config/ZELK-TIMING/Vistrel.reg") << relative;
    }
}

// Settings written after the current folder changed are found at the next
// start from the first folder, however XDG_CONFIG_HOME is given.
TEST_F(RegistryFile, SettingsStayInOneFileWhileTheCurrentFolderChanges) {
    const QString home = vistrel::test::testRoot() + "/relhome";
    const QString first = home + "/first";
    const QString second = home + "/second";
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
    // HOME and the current folder are given back however the test ends.
    struct Restore {
        QString current = QDir::currentPath();
        QByteArray home = qgetenv("HOME");
        ~Restore() {
            QDir::setCurrent(current);
            qputenv("HOME", home);
        }
    } restore;
    qputenv("HOME", home.toUtf8());
    // A relative value, which counts as unset, so both writes must land in .config under this HOME
    // and not under either current folder.
    qputenv("XDG_CONFIG_HOME", "config");
    ASSERT_TRUE(QDir::setCurrent(first));
    Store::writeInteger(User, SettingsKey, "Started", 1);
    ASSERT_TRUE(QDir::setCurrent(second));
    Store::writeInteger(User, SettingsKey, "Closed", 2);
    ASSERT_TRUE(QDir::setCurrent(first));
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Started"), 1);
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Closed"), 2);
    // Nothing was made under the second folder, where a relative config path would have pointed
    // after the change.
    EXPECT_FALSE(QFileInfo::exists(second + "/config"));
    EXPECT_TRUE(QFileInfo::exists(home + "/.config/ZELK-TIMING/Vistrel.reg"));
}

TEST_F(RegistryFile, StringsRoundTripThroughTheFile) {
    // Strings with escapes, line breaks, blanks and non-ASCII text must come back unchanged after
    // the store parses the copied file anew.
    const QStringList texts = {"",     "/srv/vistrel/",   "C:\\Vistrel\\", "say \"hi\"",
                               "\\\"", "line\nbreak\r\n", " blanks ",      "Grüße 日本語 😀"};
    for (int i = 0; i < texts.size(); ++i)
        Store::writeString(User, SettingsKey, "Text " + QString::number(i), texts[i]);
    reopenFromCopy();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Store::readString(User, SettingsKey, "Text " + QString::number(i)), texts[i]) << i;
}

TEST_F(RegistryFile, IntegersRoundTripAs32Bit) {
    // The full signed 32-bit range; -1 must appear in the file as ffffffff.
    const QList<qint32> numbers = {0, 1, 24, -1, -24, 2147483647, -2147483647 - 1};
    for (int i = 0; i < numbers.size(); ++i)
        Store::writeInteger(User, SettingsKey, "N" + QString::number(i), numbers[i]);
    reopenFromCopy();
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(Store::readInteger(User, SettingsKey, "N" + QString::number(i)), numbers[i]) << i;
    EXPECT_TRUE(fileBytes().contains("\"N3\"=dword:ffffffff\r\n"));
}

TEST_F(RegistryFile, WritesTheExportText) {
    // Writes through the store give the same text as format: values sorted by name within a
    // section, sections in sorted order, and backslashes and quotes in string data escaped.
    Store::writeString(User, SettingsKey, "Work Directory", "/srv/vistrel/");
    Store::writeInteger(User, SettingsKey, "UDP Port", 24);
    Store::writeString(User, "Software\\ZELK-TIMING\\Vistrel\\Ports", "COM3", "C:\\dev\\\"x\"");
    EXPECT_EQ(fileBytes(), QByteArray("Windows Registry Editor Version 5.00\r\n"
                                      "\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                                      "\"UDP Port\"=dword:00000018\r\n"
                                      "\"Work Directory\"=\"/srv/vistrel/\"\r\n"
                                      "\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Ports]\r\n"
                                      "\"COM3\"=\"C:\\\\dev\\\\\\\"x\\\"\"\r\n"
                                      "\r\n"));
}

TEST_F(RegistryFile, ValuesKeepTheirType) {
    // A string of digits does not read as an integer, while reading an integer as a string raises
    // RegistryError instead of giving nothing.
    Store::writeString(User, SettingsKey, "Port Text", "24");
    Store::writeInteger(User, SettingsKey, "Port", 24);
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Port Text"), std::nullopt);
    EXPECT_THROW(Store::readString(User, SettingsKey, "Port"), RegistryError);
    // Writing another type replaces the value.
    Store::writeString(User, SettingsKey, "Port", "x");
    EXPECT_EQ(Store::readString(User, SettingsKey, "Port"), QString("x"));
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Port"), std::nullopt);
}

TEST_F(RegistryFile, MissingValuesAndKeysReadAsNothingAndCreateNothing) {
    // Reads of absent data give std::nullopt, and none of them may create the file.
    EXPECT_EQ(Store::readString(User, SettingsKey, "Nope"), std::nullopt);
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Nope"), std::nullopt);
    EXPECT_FALSE(Store::keyExists(User, SettingsKey));
    EXPECT_FALSE(Store::valueExists(User, SettingsKey, "Nope"));
    EXPECT_FALSE(QFile::exists(Store::settingsFilePath()));

    Store::writeInteger(User, SettingsKey, "Here", 1);
    EXPECT_TRUE(Store::keyExists(User, SettingsKey));
    EXPECT_TRUE(Store::keyExists(User, "Software\\ZELK-TIMING")); // holds a sub-key
    // The empty key path names the root itself, which exists once anything has been written.
    EXPECT_TRUE(Store::keyExists(User, ""));
    EXPECT_FALSE(Store::keyExists(User, SettingsKey + "\\Deeper"));
    EXPECT_FALSE(Store::keyExists(User, "Software\\ZELK")); // a prefix of a name is not a key
    EXPECT_TRUE(Store::valueExists(User, SettingsKey, "Here"));
    // A value belongs to its own key only, not to the key's parent.
    EXPECT_FALSE(Store::valueExists(User, "Software\\ZELK-TIMING", "Here"));
}

TEST_F(RegistryFile, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    // Key parts and value names match without regard to case; a later write in other case changes
    // the value, the file keeps the spelling first written, and a new sub-key under a differently
    // cased path is placed under that first spelling.
    Store::writeInteger(User, SettingsKey, "UDP Port", 24);
    EXPECT_EQ(Store::readInteger(User, "SOFTWARE\\zelk-timing\\VISTREL\\client\\settings", "udp port"), 24);
    EXPECT_TRUE(Store::keyExists(User, "software\\ZELK-timing"));
    EXPECT_TRUE(Store::valueExists(User, SettingsKey, "UDP PORT"));

    Store::writeInteger(User, "software\\zelk-timing\\vistrel\\client\\settings", "udp PORT", 26);
    Store::writeString(User, "SOFTWARE\\ZELK-TIMING\\VISTREL\\Client\\Settings\\New", "Name", "n");
    const QByteArray text = fileBytes();
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                              "\"UDP Port\"=dword:0000001a\r\n"));
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings\\New]\r\n"));
    // The name occurs once in the file, so the second write replaced the entry instead of adding
    // one.
    EXPECT_EQ(text.count("UDP"), 1);
}

TEST_F(RegistryFile, StringValuesOfOneKeyOnly) {
    // stringValues lists only the string values directly in the given key, matched without regard
    // to case; integers, sub-keys and other keys are left out, a name holding '/' comes back as
    // written, and a missing key or the machine root gives an empty list.
    const QString ports = "Software\\ZELK-TIMING\\Vistrel\\Ports";
    Store::writeString(User, ports, "COM7", "/dev/pts/3");
    Store::writeString(User, ports, "a/b", "/tmp/x");
    Store::writeInteger(User, ports, "COM8", 8);
    Store::writeString(User, ports + "\\Sub", "COM9", "/dev/ttyS1");
    Store::writeString(User, SettingsKey, "COM10", "/dev/ttyS2");
    reopenFromCopy();
    using Values = std::vector<std::pair<QString, QString>>;
    Values values = Store::stringValues(User, "software\\zelk-timing\\vistrel\\PORTS");
    // The order of the list is not part of the check, so it is sorted first.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (Values{{"COM7", "/dev/pts/3"}, {"a/b", "/tmp/x"}}));
    EXPECT_EQ(Store::stringValues(User, "Software\\Missing"), Values{});
    EXPECT_EQ(Store::stringValues(Machine, ports), Values{});
}

TEST_F(RegistryFile, AnyCharacterInNames) {
    // Value names may hold any character, the empty name and '@' among them, and each must read
    // back from a fresh parse of the file.
    const QStringList names = {"a/b", "/", "50%", "%2F", "quote\"d", "back\\slash", "Ünï", "", "@"};
    for (int i = 0; i < names.size(); ++i)
        Store::writeInteger(User, SettingsKey, names[i], i);
    // A key name may hold '/' too; only '\' separates keys.
    Store::writeString(User, "Software\\Slash/Key", "v", "s");
    reopenFromCopy();
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(Store::readInteger(User, SettingsKey, names[i]), i) << names[i].toStdString();
    EXPECT_EQ(Store::readString(User, "Software\\Slash/Key", "v"), QString("s"));
    // "Software\\Slash" is only the part of a name before '/', not a key.
    EXPECT_FALSE(Store::keyExists(User, "Software\\Slash"));
    // In the file, the key part keeps its '/' as it was written.
    EXPECT_TRUE(fileBytes().contains("[HKEY_CURRENT_USER\\Software\\Slash/Key]\r\n\"v\"=\"s\"\r\n"));
}

TEST_F(RegistryFile, ReadsHandWrittenFilesInEveryEncoding) {
    // A file with a comment line, read with a UTF-8 mark, as UTF-16 LE with its mark, or with bare
    // LF line ends, must give the same two values each time.
    const QString text = "Windows Registry Editor Version 5.00\r\n\r\n"
                         "; written by hand\r\n"
                         "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                         "\"Work Directory\"=\"/srv/vïstrel/\"\r\n"
                         "\"UDP Port\"=dword:00000018\r\n";
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QList<QByteArray> files = {QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                     QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text)),
                                     text.toUtf8().replace("\r\n", "\n")};
    for (const QByteArray& bytes : files) {
        writeFileBytes(bytes);
        reopenFromCopy(); // a new file name, so that nothing cached is used
        EXPECT_EQ(Store::readString(User, SettingsKey, "Work Directory"), QString("/srv/vïstrel/"));
        EXPECT_EQ(Store::readInteger(User, SettingsKey, "UDP Port"), 24);
    }
}

TEST_F(RegistryFile, WritingKeepsWhatItDoesNotUnderstand) {
    // A file holding a comment, values of other types, a broken line and a machine-root section.
    writeFileBytes("Windows Registry Editor Version 5.00\r\n\r\n"
                   "; set up by hand\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                   "\"Bin\"=hex:01,02\r\n"
                   "\"Big\"=qword:0000000000000001\r\n"
                   "garbage line\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\r\n"
                   "\"x\"=\"y\"\r\n");
    // The hex value raises when read as a string and gives nothing as an integer, yet it still
    // exists.
    EXPECT_THROW(Store::readString(User, "Software\\Other", "Bin"), RegistryError);
    EXPECT_EQ(Store::readInteger(User, "Software\\Other", "Bin"), std::nullopt);
    EXPECT_TRUE(Store::valueExists(User, "Software\\Other", "Bin"));
    // The write adds the new section between the two existing ones and leaves every other line
    // byte for byte as it was.
    Store::writeInteger(User, SettingsKey, "New", 1);
    EXPECT_EQ(fileBytes(), QByteArray("Windows Registry Editor Version 5.00\r\n\r\n"
                                      "; set up by hand\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                      "\"Bin\"=hex:01,02\r\n"
                                      "\"Big\"=qword:0000000000000001\r\n"
                                      "garbage line\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Client\\Settings]\r\n"
                                      "\"New\"=dword:00000001\r\n"
                                      "\r\n"
                                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\r\n"
                                      "\"x\"=\"y\"\r\n"));
    EXPECT_FALSE(QFile::exists(Store::settingsFilePath() + ".bak")); // read completely: nothing to keep
}

TEST_F(RegistryFile, GarbledFileReadsWhatItCanAndStaysWritable) {
    // Every byte value, NUL and bytes that are not UTF-8 among them, follows a good value; what
    // can be read is read, broken lines give nothing, and a later write keeps the good value
    // beside the new one.
    QByteArray bytes = "[HKEY_CURRENT_USER\\K]\n\"ok\"=dword:00000005\n";
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\n\"a\"=\"\n[\n\"b\"=dword:xyz\n";
    writeFileBytes(bytes);
    EXPECT_EQ(Store::readInteger(User, "K", "ok"), 5);
    EXPECT_EQ(Store::readString(User, "K", "a"), std::nullopt);
    Store::writeString(User, "K", "c", "written");
    reopenFromCopy();
    EXPECT_EQ(Store::readInteger(User, "K", "ok"), 5);
    EXPECT_EQ(Store::readString(User, "K", "c"), QString("written"));
}

TEST_F(RegistryFile, MachineRootHoldsOnlyTheCommonFilesFolder) {
    // The machine root is not the file: it answers only CommonFilesDir under this one key, with
    // the value of XDG_DATA_HOME as given, trailing slash kept, and with names matched without
    // regard to case.
    qputenv("XDG_DATA_HOME", "/data/home/");
    const QString key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    EXPECT_EQ(Store::readString(Machine, key, "CommonFilesDir"), QString("/data/home/"));
    EXPECT_EQ(Store::readString(Machine, "software\\microsoft\\windows\\currentversion", "COMMONFILESDIR"),
              QString("/data/home/"));
    EXPECT_EQ(Store::readString(Machine, key, "ProgramFilesDir"), std::nullopt);
    EXPECT_EQ(Store::readString(Machine, SettingsKey, "CommonFilesDir"), std::nullopt);
    // The value is a string, so reading it as an integer gives nothing, though it exists.
    EXPECT_EQ(Store::readInteger(Machine, key, "CommonFilesDir"), std::nullopt);
    EXPECT_TRUE(Store::valueExists(Machine, key, "CommonFilesDir"));
    EXPECT_TRUE(Store::keyExists(Machine, "SOFTWARE\\Microsoft"));
    EXPECT_FALSE(Store::keyExists(Machine, key + "\\Run"));

    qunsetenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset, the value is .local/share under the home folder.
    EXPECT_EQ(Store::readString(Machine, key, "CommonFilesDir"), QDir::homePath() + "/.local/share");
    // A relative value counts as unset: the default work directory built
    // on it would move with every change of the current folder.
    qputenv("XDG_DATA_HOME", "data/home");
    EXPECT_EQ(Store::readString(Machine, key, "CommonFilesDir"), QDir::homePath() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");

    // The user's file does not stand in for the machine root, and it is never written.
    Store::writeString(User, key, "CommonFilesDir", "/user/value");
    EXPECT_EQ(Store::readString(Machine, key, "CommonFilesDir"), QDir::homePath() + "/.local/share");
    const QByteArray before = fileBytes();
    EXPECT_THROW(Store::writeString(Machine, key, "CommonFilesDir", "x"), RegistryError);
    EXPECT_THROW(Store::writeInteger(Machine, key, "Other", 1), RegistryError);
    // The refused machine writes left the user's file untouched.
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RegistryFile, WriteThatCannotReachTheFileRaises) {
    // A folder below a plain file cannot be created, even by root.
    const QString blocker = vistrel::test::testRoot() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The config folder would have to be made below a plain file, so a write of either type cannot
    // reach the file and must raise.
    qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
    EXPECT_THROW(Store::writeString(User, SettingsKey, "a", "b"), RegistryError);
    EXPECT_THROW(Store::writeInteger(User, SettingsKey, "a", 1), RegistryError);
    // Nothing of the failed write is left behind to read.
    EXPECT_EQ(Store::readString(User, SettingsKey, "a"), std::nullopt);
}

// A batch gives the file that its values written one by one give, and fails
// as a whole.
TEST_F(RegistryFile, BatchWritesLikeSingleWrites) {
    const QString other = "Software\\ZELK-TIMING\\Vistrel\\Client\\Files";
    // Port comes again in other case, so the later value replaces the earlier one under the first
    // spelling.
    const std::vector<Store::ValueWrite> batch = {
        {SettingsKey, "Port", qint32(24)}, {other, "Work Directory", QString("/srv/v/")},
        {SettingsKey, "Name", QString("a")}, {SettingsKey, "port", qint32(25)}};
    for (const Store::ValueWrite& v : batch) {
        if (std::holds_alternative<qint32>(v.value))
            Store::writeInteger(User, v.key, v.name, std::get<qint32>(v.value));
        else
            Store::writeString(User, v.key, v.name, std::get<QString>(v.value));
    }
    // The file made by single writes, kept as the reference for the batch.
    const QByteArray single = fileBytes();
    // The batch must start from no file, as the single writes did.
    QFile::remove(Store::settingsFilePath());
    Store::writeValues(User, batch);
    EXPECT_EQ(fileBytes(), single);
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "Port"), 25); // the later value wins

    // A folder where the settings file belongs makes the batch raise RegistryError; a batch aimed
    // at the machine root raises as well.
    QDir().mkpath(vistrel::test::testRoot() + "/folder/ZELK-TIMING/Vistrel.reg");
    qputenv("XDG_CONFIG_HOME", (vistrel::test::testRoot() + "/folder").toUtf8());
    EXPECT_THROW(Store::writeValues(User, batch), RegistryError);
    EXPECT_THROW(Store::writeValues(Machine, batch), RegistryError);
}

TEST_F(RegistryFile, WriteWhenTheFileIsAFolderRaises) {
    // A folder in place of the file makes the write raise, and the read after it gives nothing.
    QDir().mkpath(Store::settingsFilePath());
    EXPECT_THROW(Store::writeInteger(User, SettingsKey, "a", 1), RegistryError);
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "a"), std::nullopt);
}

TEST_F(RegistryFile, ReadOnlyFileOrFolderRaisesForAnOrdinaryUser) {
    // Root writes anything, so the write runs as "nobody" in a second program.
    if (geteuid() != 0 || !QFile::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    struct Case {
        const char* what;
        QFile::Permissions file;
        QFile::Permissions folder;
    };
    // The folder keeps its execute bits so that it can still be entered while writes into it are
    // refused.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadOther;
    const QFile::Permissions folderReadOnly = readOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeOther;
    // One case takes write permission from the file, the other from its folder.
    const std::vector<Case> cases = {
        {"read-only file", readOnly, folderReadOnly | QFile::WriteOwner | QFile::WriteUser},
        {"read-only folder", readOnly | QFile::WriteOwner | QFile::WriteUser, folderReadOnly},
    };
    // The other user must reach the folders of this test.
    QFile::setPermissions(vistrel::test::testRoot(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                                         QFile::ReadOther | QFile::ExeOther);
    for (const Case& c : cases) {
        const QString config = vistrel::test::testRoot() + "/" + c.what;
        const QString folder = config + "/ZELK-TIMING";
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        Store::writeInteger(User, SettingsKey, "Old", 1);
        const QByteArray before = fileBytes();
        for (const QString& path : {config, folder, folder + "/Vistrel.reg"})
            ASSERT_EQ(chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
        QFile::setPermissions(folder + "/Vistrel.reg", c.file);
        QFile::setPermissions(folder, c.folder);

        QProcess writer;
        writer.start("/usr/bin/setpriv",
                     {"--reuid=65534", "--regid=65534", "--clear-groups", VISTREL_REGISTRY_WRITER, "nobody", "1"});
        ASSERT_TRUE(writer.waitForFinished(30000)) << c.what;
        // 126 and 127 mean the program could not be started or was not found under the other user;
        // the test is skipped then, not failed.
        if (writer.exitCode() == 126 || writer.exitCode() == 127)
            GTEST_SKIP() << "the test program cannot run as another user here";
        const QByteArray error = writer.readAllStandardError();
        EXPECT_EQ(writer.exitCode(), 1) << c.what; // the write raised
        EXPECT_TRUE(error.contains("Failed to set data")) << c.what << ": " << error.toStdString();
        // The file must be byte for byte as it was before the refused write.
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
}

TEST_F(RegistryFile, TwoProgramsWritingAtOnceKeepEachOthersValues) {
    // Two other programs and this one write at the same time, each under its own names; afterwards
    // every value of all three, and the value written before they started, must be in the file.
    constexpr int Count = 60;
    Store::writeString(User, SettingsKey, "Before", "kept");
    QProcess first, second;
    first.start(VISTREL_REGISTRY_WRITER, {"first", QString::number(Count)});
    second.start(VISTREL_REGISTRY_WRITER, {"second", QString::number(Count)});
    // This process writes too, between the two.
    for (int i = 0; i < Count; ++i)
        Store::writeInteger(User, SettingsKey, "third-" + QString::number(i), i);
    ASSERT_TRUE(first.waitForFinished(90000));
    ASSERT_TRUE(second.waitForFinished(90000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    // Reading from a copy makes the check see only what reached the disk.
    reopenFromCopy();
    const QString raceKey = "Software\\ZELK-TIMING\\Vistrel\\Race";
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(Store::readInteger(User, raceKey, "first-" + QString::number(i)), i);
        EXPECT_EQ(Store::readInteger(User, raceKey, "second-" + QString::number(i)), i);
        EXPECT_EQ(Store::readInteger(User, SettingsKey, "third-" + QString::number(i)), i);
    }
    EXPECT_EQ(Store::readString(User, SettingsKey, "Before"), QString("kept"));
}

// A batch keeps the values written while it lives (reads give them) and
// writes them, nested batches included, with one rewrite of the file when
// the last one ends, over what other programs wrote meanwhile. Should that
// fail, the handler hears of it once.
TEST_F(RegistryFile, ABatchWritesItsValuesWithOneRewrite) {
    const QString filesKey = "Software\\ZELK-TIMING\\Vistrel\\Client\\Files";
    Store::writeString(User, SettingsKey, "Before", "kept");
    const QByteArray before = fileBytes();
    {
        // Batches nest: only the end of the outer one rewrites the file.
        Store::Batch batch;
        {
            Store::Batch inner;
            for (int i = 0; i < 50; ++i)
                Store::writeInteger(User, SettingsKey, "v" + QString::number(i), i);
        }
        Store::writeString(User, filesKey, "Work Directory", "/srv/v/");
        Store::writeString(User, SettingsKey, "Before", "changed");
        EXPECT_EQ(fileBytes(), before); // nothing written yet
        // Reads inside the batch see its unsaved values, matched without regard to case, so "V7"
        // finds "v7".
        EXPECT_EQ(Store::readInteger(User, SettingsKey, "V7"), 7);
        EXPECT_EQ(Store::readString(User, SettingsKey, "Before"), QString("changed"));
        EXPECT_TRUE(Store::keyExists(User, filesKey));
        EXPECT_EQ(Store::stringValues(User, filesKey),
                  (std::vector<std::pair<QString, QString>>{{"Work Directory", "/srv/v/"}}));
        // 52 pending: the 50 integers plus Work Directory and Before.
        EXPECT_EQ(Store::unsavedValues(), 52);
        // Another program writes while the batch is open; its values must survive the batch's
        // rewrite.
        QProcess other;
        other.start(VISTREL_REGISTRY_WRITER, {"other", "3"});
        ASSERT_TRUE(other.waitForFinished(30000));
        ASSERT_EQ(other.exitCode(), 0);
    }
    // Ending the outer batch wrote everything, leaving nothing pending.
    EXPECT_EQ(Store::unsavedValues(), 0);
    reopenFromCopy();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Store::readInteger(User, SettingsKey, "v" + QString::number(i)), i);
    EXPECT_EQ(Store::readString(User, SettingsKey, "Before"), QString("changed"));
    EXPECT_EQ(Store::readString(User, filesKey, "Work Directory"), QString("/srv/v/"));
    // A value the other program wrote during the batch is still in the file.
    EXPECT_EQ(Store::readInteger(User, "Software\\ZELK-TIMING\\Vistrel\\Race", "other-2"), 2);

    // The settings path is now a folder, so the save at the end of the next batch fails.
    QDir().mkpath(vistrel::test::testRoot() + "/batchfolder/ZELK-TIMING/Vistrel.reg");
    qputenv("XDG_CONFIG_HOME", (vistrel::test::testRoot() + "/batchfolder").toUtf8());
    QStringList failures;
    // The handler collects the failure texts for the check below, and is cleared again once the
    // batch has ended.
    Store::setSaveFailureHandler([&](const QString& text) { failures << text; });
    {
        Store::Batch batch;
        for (int i = 0; i < 5; ++i)
            Store::writeInteger(User, SettingsKey, "w" + QString::number(i), i);
    }
    Store::setSaveFailureHandler(nullptr);
    ASSERT_EQ(failures.size(), 1);
    // One message for the whole batch, naming its first value and how many more: five values give
    // "w0 and 4 more".
    EXPECT_TRUE(failures[0].startsWith("Failed to set data for 'w0 and 4 more'")) << failures[0].toStdString();
    EXPECT_EQ(Store::readInteger(User, SettingsKey, "w1"), std::nullopt); // not saved, not kept
}
