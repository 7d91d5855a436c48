// The receive and script rules with a recording target: what runs, what the
// message log gets.
#include "client/command_receiver.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vistrel::client;

namespace {

// Stands in for the receiver's target: the three flags answer its checks for "Evaluate", "Enable
// Brightness" and the message log, and the lists record what was run, logged and set. Fresh
// Recorder and CommandReceiver objects per case keep cases from seeing each other's records.
struct Recorder {
    bool evaluate = true, brightness = true, memo = true;
    QStringList executed, memoLines;
    std::vector<int> brightnessPositions;
    int workDirEntered = 0;

    CommandTarget target() {
        CommandTarget t;
        t.evaluateChecked = [this] { return evaluate; };
        t.brightnessEnabled = [this] { return brightness; };
        t.memoEnabled = [this] { return memo; };
        t.addMemoLine = [this](const QString& s) { memoLines << s; };
        t.enterWorkDir = [this] { ++workDirEntered; };
        // Records the position clamped to 0..255, so "Client Brightness 300" shows as 255 and "-5"
        // as 0.
        t.setBrightness = [this](int v) { brightnessPositions.push_back(std::clamp(v, 0, 255)); };
        t.evaluate = [this](const QString& line) {
            if (line.startsWith("Boom"))
                throw std::runtime_error("boom");
            executed << line;
            if (line.startsWith("Label"))
                return 0;
            if (line.startsWith("Client"))
                return 1;
            return 17;
        };
        t.resultText = [](int code) {
            return code == 1 ? QString("Wrong Client Command") : QString("Command Error: Unknown Object");
        };
        return t;
    }
};

} // namespace

// Words are counted from 1 and split at each single blank. A double blank or a leading blank
// yields an empty word, and an n past the last word still gives the last word: "128" for n = 7.
TEST(GetWord, SingleBlanksSeparate) {
    struct Case {
        const char* line;
        int n;
        const char* word;
    };
    for (const Case c : {Case{"Client Brightness 128", 2, "Brightness"},
                         {"Client Brightness 128", 3, "128"},
                         {"Client Brightness 128", 7, "128"},
                         {"Label 3  two", 3, ""},
                         {" Label", 1, ""},
                         {" Label", 2, "Label"},
                         {"", 3, ""},
                         {"Label 3 Text", 1, "Label"}})
        EXPECT_EQ(getWord(QString::fromLatin1(c.line), c.n), QString::fromLatin1(c.word)) << c.line << " " << c.n;
}

TEST(ReceiveDatagram, LinesAndMemo) {
    struct Case {
        QByteArray datagram;
        QStringList executed;
        QStringList memo;
    };
    // CR LF splits lines; a lone LF does not, unless a CR LF appears somewhere in the datagram.
    // The log gets the whole datagram once, prefixed only when the last line's result is non-zero:
    // in "Label 1 Text x\r\nFoo", Foo returns 17, so the prefix appears. An empty datagram still
    // runs one empty line.
    const std::vector<Case> cases = {
        {"Label 3 Text 12:34", {"Label 3 Text 12:34"}, {"Label 3 Text 12:34"}},
        {"Label 1 Text A\r\nLabel 2 Text B\r\n",
         {"Label 1 Text A", "Label 2 Text B"},
         {"Label 1 Text A\r\nLabel 2 Text B\r\n"}},
        // LF alone: one line.
        {"Label 1 Text A\nLabel 2 Text B", {"Label 1 Text A\nLabel 2 Text B"}, {"Label 1 Text A\nLabel 2 Text B"}},
        // With a CR LF somewhere, lone CR and LF split as well.
        {"Label 1 Text A\rLabel 2 Text B\nLabel 3 Text C\r\n",
         {"Label 1 Text A", "Label 2 Text B", "Label 3 Text C"},
         {"Label 1 Text A\rLabel 2 Text B\nLabel 3 Text C\r\n"}},
        {"Foo 1 X", {"Foo 1 X"}, {"Command Error: Unknown Object: Foo 1 X"}},
        // The last line's result counts.
        {"Foo\r\nLabel 1 Text x", {"Foo", "Label 1 Text x"}, {"Foo\r\nLabel 1 Text x"}},
        {"Label 1 Text x\r\nFoo", {"Label 1 Text x", "Foo"}, {"Command Error: Unknown Object: Label 1 Text x\r\nFoo"}},
        {"", {""}, {"Command Error: Unknown Object: "}},
        {"\r\n", {""}, {"Command Error: Unknown Object: \r\n"}},
        // Not UTF-8: replacement characters, still executed.
        {QByteArray("Label 1 Text \xff\xfe", 15),
         {QString("Label 1 Text \uFFFD\uFFFD")},
         {QString("Label 1 Text \uFFFD\uFFFD")}},
    };
    for (const Case& c : cases) {
        Recorder r;
        CommandReceiver receiver(r.target());
        receiver.receiveDatagram(c.datagram);
        EXPECT_EQ(r.executed, c.executed) << c.datagram.toStdString();
        EXPECT_EQ(r.memoLines, c.memo) << c.datagram.toStdString();
        // The work directory is entered once per datagram, not once per line, as the two-line
        // cases show.
        EXPECT_EQ(r.workDirEntered, 1);
    }
}

// The throw stops the later lines. "Exception at Evaluate" is logged even with the log off, and
// with it on, the datagram takes the result of Foo (17), the last line that finished.
TEST(ReceiveDatagram, ExceptionDropsTheRestAndIsAlwaysLogged) {
    for (bool memo : {true, false}) {
        Recorder r;
        r.memo = memo;
        CommandReceiver receiver(r.target());
        receiver.receiveDatagram("Foo\r\nBoom\r\nLabel 3 Text C");
        EXPECT_EQ(r.executed, QStringList{"Foo"});
        QStringList expected{"Exception at Evaluate"};
        if (memo)
            expected << "Command Error: Unknown Object: Foo\r\nBoom\r\nLabel 3 Text C";
        EXPECT_EQ(r.memoLines, expected);
    }
    // The next datagram is handled normally.
    Recorder r;
    CommandReceiver receiver(r.target());
    // Here no line finished before the throw, so "Boom" is logged without a prefix.
    receiver.receiveDatagram("Boom");
    receiver.receiveDatagram("Label 1 Text ok");
    EXPECT_EQ(r.memoLines, (QStringList{"Exception at Evaluate", "Boom", "Label 1 Text ok"}));
}

// Only the second word "Brightness", case and all, takes the rule, whatever the first word is.
// With the box enabled, the line bypasses evaluate: "Anything Brightness 0" logs no error. With it
// disabled, or for "brightness", the line is evaluated as a Client line and gets result 1.
TEST(ReceiveDatagram, BrightnessRule) {
    struct Case {
        const char* line;
        bool enabled;
        std::vector<int> positions;
        QStringList memo;
    };
    const std::vector<Case> cases = {
        {"Client Brightness 128", true, {128}, {"Client Brightness 128"}},
        {"Anything Brightness 0", true, {0}, {"Anything Brightness 0"}},
        {"Client Brightness 300", true, {255}, {"Client Brightness 300"}},
        {"Client Brightness -5", true, {0}, {"Client Brightness -5"}},
        {"Client Brightness abc", true, {255}, {"Client Brightness abc"}},
        {"Client Brightness", true, {255}, {"Client Brightness"}},
        {"Client brightness 5", true, {}, {"Wrong Client Command: Client brightness 5"}},
        {"Client Brightness 128", false, {}, {"Wrong Client Command: Client Brightness 128"}},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.brightness = c.enabled;
        CommandReceiver receiver(r.target());
        receiver.receiveDatagram(c.line);
        EXPECT_EQ(r.brightnessPositions, c.positions) << c.line;
        EXPECT_EQ(r.memoLines, c.memo) << c.line;
    }
}

// With "Evaluate" unchecked, nothing runs and the work directory is not entered; the datagram is
// only logged, and not at all once the log is off.
TEST(ReceiveDatagram, EvaluateUncheckedOnlyLogs) {
    Recorder r;
    r.evaluate = false;
    CommandReceiver receiver(r.target());
    receiver.receiveDatagram("Foo 1 2");
    EXPECT_TRUE(r.executed.isEmpty());
    EXPECT_EQ(r.workDirEntered, 0);
    EXPECT_EQ(r.memoLines, QStringList{"Foo 1 2"});
    r.memo = false;
    receiver.receiveDatagram("Foo 1 2");
    EXPECT_EQ(r.memoLines.size(), 1);
}

// Each line is logged as "Sending: " before it runs. An exception logs "Could not process Command"
// joined to the line with no separator, and result 1 logs the bare result text. Later lines still
// run, and the work directory is entered for each of the four lines, even "Boom".
TEST(RunScript, LogsEachLineAndGoesOnAfterErrors) {
    Recorder r;
    CommandReceiver receiver(r.target());
    receiver.runScript({"Label 1 Text a", "Boom", "Client Foo", "Label 2 Text b"});
    EXPECT_EQ(r.executed, (QStringList{"Label 1 Text a", "Client Foo", "Label 2 Text b"}));
    EXPECT_EQ(r.memoLines, (QStringList{"Sending: Label 1 Text a", "Sending: Boom", "Could not process CommandBoom",
                                        "Sending: Client Foo", "Wrong Client Command", "Sending: Label 2 Text b"}));
    EXPECT_EQ(r.workDirEntered, 4);
}

// Unlike datagrams, a script with the log off logs nothing, not even the exception. The brightness
// rule applies to script lines too.
TEST(RunScript, DisabledMemoLogsNothingAndBrightnessNeedsTheBox) {
    Recorder r;
    r.memo = false;
    CommandReceiver receiver(r.target());
    receiver.runScript({"Boom", "Foo", "X Brightness 10"});
    EXPECT_TRUE(r.memoLines.isEmpty());
    EXPECT_EQ(r.brightnessPositions, std::vector<int>{10});
    r.brightness = false;
    receiver.runScript({"X Brightness 20"});
    EXPECT_EQ(r.brightnessPositions, std::vector<int>{10});
    // With the box off, the brightness line goes to evaluate instead.
    EXPECT_EQ(r.executed.last(), "X Brightness 20");
}
