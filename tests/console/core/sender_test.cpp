// The display command sender against a UDP socket on 127.0.0.1: which
// commands become datagrams, their bytes, the change cache and the logs.
#include "console/core/network_destination.h"
#include "datagram_recorder.h"

#include "platform/text_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <sys/socket.h>

using namespace vistrel::console;
using vistrel::test::LoopbackSender;
namespace platform = vistrel::platform;

namespace {

// Holds the commands sent one after another and the datagrams expected to arrive, in order.
struct CacheCase {
    const char* name;
    QStringList commands;
    QStringList expected;
};

// Records what the sender logs. sendShown and debug decide what the sender sees as shown, and
// asked counts the queries; it is mutable because the query methods are const.
class RecordingLog : public SenderLog {
public:
    bool sendShown = false;
    bool debug = false;
    mutable int asked = 0;
    QStringList sendLines;
    QStringList debugLines;

    bool sendLogShown() const override {
        ++asked;
        return sendShown;
    }
    void addSendLogLine(const QString& line) override { sendLines << line; }
    bool debugShown() const override {
        ++asked;
        return debug;
    }
    void addDebugLine(const QString& line) override { debugLines << line; }
};

} // namespace

// Each case uses its own LoopbackSender, so the cache starts empty. The Text, Color and FontColor
// entries drop a value equal to the label's last one. The value is everything after the third
// word, blanks included, and a missing value counts as empty. A label word that is not a number
// lands on label 149, and numbers outside the tables are sent uncached.
TEST(DisplayCommandSender, ChangeCacheDropsRepeatedLabelValues) {
    const std::vector<CacheCase> cases = {
        {"text per label",
         {"Label 3 Text 12", "Label 3 Text 12", "Label 3 Text 13", "Label 4 Text 12", "Label 3 Text 12"},
         {"Label 3 Text 12", "Label 3 Text 13", "Label 4 Text 12", "Label 3 Text 12"}},
        {"colours",
         {"Label 3 Color 255", "Label 3 Color 255", "Label 3 FontColor 65535", "Label 3 FontColor 65535"},
         {"Label 3 Color 255", "Label 3 FontColor 65535"}},
        {"visible never drops after itself",
         {"Label 3 Visible 1", "Label 3 Visible 1"},
         {"Label 3 Visible 1", "Label 3 Visible 1"}},
        {"exact words only",
         {"label 3 Text 5", "label 3 Text 5", "Shape 3 Color 255", "Shape 3 Color 255"},
         {"label 3 Text 5", "label 3 Text 5", "Shape 3 Color 255", "Shape 3 Color 255"}},
        {"not a number is label 149", {"Label x Text 5", "Label 149 Text 5"}, {"Label x Text 5"}},
        {"outside the tables uncached",
         {"Label 200 Text x", "Label 200 Text x", "Label -1 Text x", "Label -1 Text x", "Label 99999999999 Text y",
          "Label 99999999999 Text y"},
         {"Label 200 Text x", "Label 200 Text x", "Label -1 Text x", "Label -1 Text x", "Label 99999999999 Text y",
          "Label 99999999999 Text y"}},
        {"client clear empties",
         {"Label 5 Text 7", "Client Clear", "Label 5 Text 7"},
         {"Label 5 Text 7", "Client Clear", "Label 5 Text 7"}},
        {"value with blanks",
         {"Label 3 Text Home Team", "Label 3 Text Home Team", "Label 3 Text Home"},
         {"Label 3 Text Home Team", "Label 3 Text Home"}},
        // After start and after "Client Clear" the clients show "LabelN":
        // the first value of each label goes out, an empty one included.
        {"first value is sent, empty too",
         {"Label 3 Text ", "Label 3 Text", "Label 4 Color ", "Label 5 FontColor ", "Label 5 FontColor "},
         {"Label 3 Text ", "Label 4 Color ", "Label 5 FontColor "}},
        {"empty value after client clear",
         {"Label 3 Text ", "Client Clear", "Label 3 Text ", "Label 3 Text ", "Label 3 Text 1", "Label 3 Text "},
         {"Label 3 Text ", "Client Clear", "Label 3 Text ", "Label 3 Text 1", "Label 3 Text "}},
        {"empty command", {""}, {}},
    };
    for (const CacheCase& c : cases) {
        LoopbackSender s;
        for (const QString& command : c.commands)
            s.sender.SendDisplayCommand(command);
        EXPECT_EQ(s.take(), c.expected) << c.name;
    }
}

TEST(DisplayCommandSender, VisibleEntryKeepsTheCommandFromItsEighthCharacter) {
    LoopbackSender s;
    s.sender.SendDisplayCommand("Label 5 Visible 1");
    s.sender.SendDisplayCommand("Label 15 Visible 1");
    // The Visible entry is the command from index 7 on. Label 5 is seven characters, giving "
    // Visible 1", and Label 15 leaves "5 Visible 1". A repeat is checked against the bare value,
    // so a stored tail never matches and only a primed 1 drops.
    EXPECT_EQ(s.cache.VisibleCache[5], " Visible 1");
    EXPECT_EQ(s.cache.VisibleCache[15], "5 Visible 1");
    // A primed value drops the commands that repeat it, until another value
    // went out.
    s.cache.VisibleCache[3] = "1";
    for (const char* c : {"Label 3 Visible 1", "Label 3 Visible 1", "Label 3 Visible 0", "Label 3 Visible 1"})
        s.sender.SendDisplayCommand(c);
    EXPECT_EQ(s.take(),
              QStringList({"Label 5 Visible 1", "Label 15 Visible 1", "Label 3 Visible 0", "Label 3 Visible 1"}));
}

TEST(DisplayCommandSender, DatagramIsTheCommandInUtf8AndNothingElse) {
    LoopbackSender s;
    const QString command = QStringLiteral("Label 3 Text Zürich – 1:0 \U0001F600");
    s.sender.SendDisplayCommand(command);
    ASSERT_TRUE(vistrel::test::waitFor([&] { return !s.recorder.received().isEmpty(); }));
    // The bytes must equal the command's UTF-8 encoding with no prefix or terminator. They are
    // checked once against toUtf8 and once against a literal.
    EXPECT_EQ(s.recorder.received().first(), command.toUtf8());
    EXPECT_EQ(s.recorder.received().first(),
              QByteArray("Label 3 Text Z\xC3\xBCrich \xE2\x80\x93 1:0 \xF0\x9F\x98\x80"));
}

TEST(DisplayCommandSender, EverythingIsSentWhileOnlyChangedTextIsOff) {
    LoopbackSender s;
    // With SendOnlyChangedText off, repeats go out and Client Clear leaves the cache untouched.
    s.sender.SendOnlyChangedText = false;
    s.cache.TextCache[3] = "12";
    for (const char* c : {"Label 3 Text 12", "Label 3 Text 12", "Client Clear"})
        s.sender.SendDisplayCommand(c);
    EXPECT_EQ(s.take(), QStringList({"Label 3 Text 12", "Label 3 Text 12", "Client Clear"}));
    EXPECT_EQ(s.cache.TextCache[3], "12"); // not cleared either
}

TEST(DisplayCommandSender, NothingBeforeOpenOrAfterClose) {
    LabelValueCache cache;
    RecordingLog log;
    log.sendShown = log.debug = true;
    DisplayCommandSender sender(cache, &log);
    // Before open, the command is neither cached nor logged, even though both logs are shown.
    sender.SendDisplayCommand("Label 1 Text a");
    EXPECT_EQ(cache.TextCache[1], std::nullopt);
    EXPECT_TRUE(log.sendLines.isEmpty());

    vistrel::test::DatagramRecorder recorder;
    ASSERT_TRUE(sender.open(recorder.port()));
    int on = 0;
    socklen_t size = sizeof on;
    // Reads SO_BROADCAST back from the operating system through the socket's descriptor.
    ASSERT_EQ(::getsockopt(int(sender.socket()->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &on, &size), 0);
    EXPECT_NE(on, 0) << "the sender must be allowed to broadcast";
    sender.close();
    sender.SendDisplayCommand("Label 1 Text b");
    EXPECT_EQ(cache.TextCache[1], std::nullopt);
    EXPECT_TRUE(log.sendLines.isEmpty());
    EXPECT_TRUE(log.debugLines.isEmpty());
}

TEST(DisplayCommandSender, LogsOnlyWhileTheirTabsAreShown) {
    RecordingLog log;
    LoopbackSender s(&log);
    // Both flags start false, so a sent command writes no line.
    s.sender.SendDisplayCommand("Label 3 Text 12");
    EXPECT_TRUE(log.sendLines.isEmpty());
    EXPECT_TRUE(log.debugLines.isEmpty());

    log.sendShown = log.debug = true;
    s.sender.SendDisplayCommand("Label 3 Text 13");
    s.sender.SendDisplayCommand("Label 3 Text 13"); // dropped: no line
    EXPECT_EQ(log.sendLines, QStringList({"Sending: Label 3 Text 13"}));
    EXPECT_EQ(log.debugLines, QStringList({"Data Sent!\tLabel 3 Text 13"}));

    // Texts from the language file's message table.
    QString messages[14];
    for (int i = 0; i < 14; ++i)
        messages[i] = QStringLiteral("[%1]").arg(i);
    // Each message is its own index in brackets, so the lines show which entries the sender uses:
    // 10 before the command, 11 and 12 around it when the send fails, and 3 in the debug log.
    s.sender.texts = SenderTexts::fromMessages(messages);
    log.sendLines.clear();
    // An unparsable Local IP makes the send fail.
    s.sender.LocalIP = "not an address";
    s.sender.SendDisplayCommand("Label 3 Text 14");
    EXPECT_EQ(log.sendLines, QStringList({"[10]Label 3 Text 14", "[11]Label 3 Text 14[12]"}));
    EXPECT_EQ(log.debugLines.last(), "[3]\tLabel 3 Text 14"); // written after a failure too
}

TEST(DisplayCommandSender, FailedSendIsSentAgainNextTime) {
    RecordingLog log;
    log.sendShown = true;
    LoopbackSender s(&log);
    bool broadcast = true;
    QString network = "999.000.000.001";
    // The destination is read on every send, so the test can switch it between commands.
    s.sender.destination = [&] { return SendDestination{!broadcast, network}; };

    s.sender.SendDisplayCommand("Label 3 Text 12");
    // 999 is not a valid octet, so the send fails and the log names the host text as given.
    EXPECT_EQ(log.sendLines.last(), "Error Sending: Label 3 Text 12 to host: 999.000.000.001");
    EXPECT_EQ(s.cache.TextCache[3], std::nullopt) << "a failed send must not count as shown";

    // A datagram too large for UDP fails in the socket itself.
    broadcast = false;
    s.cache.TextCache[4] = "old";
    // 70,000 characters exceed the 65,535-byte limit of a UDP datagram, so the socket refuses it
    // and the cached value old stays.
    s.sender.SendDisplayCommand("Label 4 Text " + QString(70000, u'x'));
    EXPECT_EQ(s.cache.TextCache[4], "old");
    // A failed send does not stop the sender: the next command still arrives.
    s.sender.SendDisplayCommand("Label 4 Visible 0");
    EXPECT_EQ(s.take(), QStringList({"Label 4 Visible 0"}));

    // Back to a reachable host: the same value goes out.
    broadcast = true;
    // Blank-padded groups are read as 127.0.0.1. The cache still has nothing for label 3, so the
    // same value is sent again and is now cached.
    network = "127.  0.  0.  1";
    s.sender.SendDisplayCommand("Label 3 Text 12");
    EXPECT_EQ(s.take(), QStringList({"Label 3 Text 12"}));
    EXPECT_EQ(s.cache.TextCache[3], "12");
}

// "Local IP" may name the display PC instead of giving its address.
TEST(DisplayCommandSender, ALocalIpThatIsAHostNameIsLookedUp) {
    LoopbackSender s;
    // The name is resolved before sending, so the datagram still arrives on the loopback.
    s.sender.LocalIP = "localhost";
    s.sender.SendDisplayCommand("Label 3 Text 12");
    EXPECT_EQ(s.take(), QStringList({"Label 3 Text 12"}));
}

TEST(NetworkDestination, OnlyTextsThatCanBeNoAddressAreHostNames) {
    for (const char* name : {"localhost", "display-1.local", "a"})
        EXPECT_TRUE(isHostName(name)) << name;
    // Dotted numbers are never host names, even invalid ones such as 999 or three groups. IPv6
    // text, blanks, underscores and slashes are not host names either.
    for (const char* text : {"", "127.0.0.1", "999.000.000.001", "1.2.3", "::1", "a b", "a_b", "a/b"})
        EXPECT_FALSE(isHostName(text)) << text;
    EXPECT_EQ(lookUpHostName("localhost"), QHostAddress(QHostAddress::LocalHost));
    // An address text is not a host name, so lookUpHostName returns nothing for it.
    EXPECT_EQ(lookUpHostName("127.0.0.1"), std::nullopt);
}

TEST(DisplayCommandSender, FailedClientCommandsLeaveTheCacheAsItWas) {
    LoopbackSender s;
    s.cache.TextCache[2] = "kept";
    // Five groups make no address, so Client Clear fails and the cache is not emptied.
    s.sender.LocalIP = "0.0.0.0.0";
    s.sender.SendDisplayCommand("Client Clear");
    EXPECT_EQ(s.cache.TextCache[2], "kept");
}

TEST(DisplayCommandSender, ClientFilePrimesWithTheWholeValueInFileOrder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("My Designs");
    platform::writeLines(dir.filePath("My Designs/d.txt"),
                         {"Label 3 Text 0:00", "Label 4 Text Home Team", "Label 6 Text stale", "Client Clear",
                          "Label 5 Color 255", "Label 5 FontColor 65535", "Label 7 Visible 1", "Label 300 Text x",
                          "Label y Text why", "label 8 Text z"},
                         platform::TextEncoding::Utf16Bom);
    LoopbackSender s;
    s.sender.currentDirectory = [&] { return dir.path(); };
    s.cache.TextCache[9] = "before";
    // The path is taken relative to currentDirectory, with a backslash separating its parts; the
    // file is UTF-16 with a byte order mark.
    s.sender.SendDisplayCommand("Client File My Designs\\d.txt");
    // All ten lines count, including those dropped from priming.
    EXPECT_EQ(s.sender.ClientFileLineCount(), 10);
    // Lines before "Client Clear" are gone with it, and so is what the cache
    // held: those labels are unknown.
    EXPECT_EQ(s.cache.TextCache[3], std::nullopt);
    EXPECT_EQ(s.cache.TextCache[4], std::nullopt);
    EXPECT_EQ(s.cache.TextCache[9], std::nullopt);
    EXPECT_EQ(s.cache.ColorCache[5], "255");
    EXPECT_EQ(s.cache.FontColorCache[5], "65535");
    // Visible lines prime nothing, and label 300 is outside the table. Label y lands on label 149,
    // and lower-case label is not a command.
    EXPECT_EQ(s.cache.VisibleCache[7], std::nullopt);
    EXPECT_EQ(s.cache.TextCache[149], "why");
    EXPECT_EQ(s.cache.TextCache[8], std::nullopt);

    for (const char* c : {"Label 5 Color 255", "Label 7 Visible 1", "Label 3 Text 0:00"})
        s.sender.SendDisplayCommand(c);
    // Only the primed Color 255 is dropped; the Visible command and the text cleared by Client
    // Clear go out.
    EXPECT_EQ(s.take(), QStringList({"Client File My Designs\\d.txt", "Label 7 Visible 1", "Label 3 Text 0:00"}));
}

TEST(DisplayCommandSender, ClientFilePrimesTheFullValueNotItsFirstWord) {
    QTemporaryDir dir;
    platform::writeLines(dir.filePath("d.txt"), {"Label 3 Text 0:00", "Label 4 Text Home Team"},
                         platform::TextEncoding::Ansi);
    LoopbackSender s;
    s.sender.currentDirectory = [&] { return dir.path(); };
    for (const char* c : {"Client File d.txt", "Label 3 Text 0:00", "Label 4 Text Home Team", "Label 4 Text Home"})
        s.sender.SendDisplayCommand(c);
    // The ANSI file primes Home Team whole, so that exact command is dropped and the shorter Home
    // is sent.
    EXPECT_EQ(s.take(), QStringList({"Client File d.txt", "Label 4 Text Home"}));
}

TEST(DisplayCommandSender, MissingClientFileIsSentWithoutPriming) {
    LoopbackSender s;
    s.sender.currentDirectory = [] { return QDir::tempPath(); };
    s.cache.TextCache[1] = "x";
    s.sender.SendDisplayCommand("Client File no-such-design.txt");
    EXPECT_EQ(s.take(), QStringList({"Client File no-such-design.txt"}));
    // A file that cannot be read primes nothing and empties nothing.
    EXPECT_EQ(s.cache.TextCache[1], "x");
}

// An activation hands the sender the design it has read: the cache is
// primed from that text, in its order, and the file is not read again.
TEST(DisplayCommandSender, AClientFileOfADesignReadAlreadyPrimesFromItsText) {
    LoopbackSender s;
    s.sender.currentDirectory = [] { return QDir::tempPath(); };
    s.cache.TextCache[9] = "before";
    s.cache.VisibleCache[8] = "1";
    s.sender.SendClientFile("Client File no-such-design.txt",
                            DesignText("Label 1 Text a\r\nClient Clear\r\nClient Clear\r\nLabel 2 Text b\r\n"
                                       "client clear\r\nClient Clear\r\nLabel 3 Text c Home\nLabel 4 Visible 1\r\n"
                                       "Label 5 Color 7"));
    EXPECT_EQ(s.take(), QStringList({"Client File no-such-design.txt"}));
    EXPECT_EQ(s.sender.ClientFileLineCount(), 9);
    for (int label = 0; label < LabelCount; ++label) {
        EXPECT_EQ(s.cache.TextCache[label], label == 3 ? std::optional<QString>("c Home") : std::nullopt) << label;
        EXPECT_EQ(s.cache.ColorCache[label], label == 5 ? std::optional<QString>("7") : std::nullopt) << label;
        EXPECT_EQ(s.cache.VisibleCache[label], std::nullopt) << label;
    }
}

TEST(NetworkDestination, NormalisesTheEditTextAndReadsDecimalOctets) {
    struct Case {
        const char* text;
        const char* host;
        const char* address; // nullptr: not an address
    };
    // normaliseNetworkText turns the edit's blank-padded groups into digits: a digit with blanks
    // around it gets leading zeros, so "  1" and "1  " both become 001, and a group of blanks
    // becomes 000. dottedAddress then reads each group as a decimal number, so 010 is 10. It
    // rejects a group over 255 or fewer than four groups.
    const Case cases[] = {
        {"192.168.001.255", "192.168.001.255", "192.168.1.255"},
        {"192.168.  1.255", "192.168.001.255", "192.168.1.255"},
        // The dot typed after one or two digits leaves the group's rest blank.
        {"192.168.1  .255", "192.168.001.255", "192.168.1.255"},
        {"10 .0  .0  .255", "010.000.000.255", "10.0.0.255"},
        {"127. 1 .0  .1  ", "127.001.000.001", "127.1.0.1"},
        {"192...255", "192.0.0.255", "192.0.0.255"},
        {"010.255.255.255", "010.255.255.255", "10.255.255.255"},
        {"172.016.255.255", "172.016.255.255", "172.16.255.255"},
        {"127.000.000.010", "127.000.000.010", "127.0.0.10"},
        {"127.   .   .   ", "127.000.000.000", "127.0.0.0"},
        {"999.000.000.001", "999.000.000.001", nullptr},
        {"1.2.3", "1.2.3", nullptr},
        {"....", ".0.0.0.", nullptr},
    };
    for (const Case& c : cases) {
        const QString host = normaliseNetworkText(c.text);
        EXPECT_EQ(host, c.host) << c.text;
        const auto address = dottedAddress(host);
        if (c.address) {
            ASSERT_TRUE(address.has_value()) << c.text;
            EXPECT_EQ(address->toString(), c.address) << c.text;
        } else {
            EXPECT_FALSE(address.has_value()) << c.text;
        }
    }
}
