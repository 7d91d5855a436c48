// The Manual Control tab and the sender on the form: the exact datagrams a
// script gives, the send log, the broadcast destination, and the script's
// files.
#include "console/core/console_run.h"
#include "tests/console/console_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vistrel::test {

// Every test here starts with "Show manual control" seeded to 1, so the send log is written; a
// test that needs the tab hidden seeds 0 again before starting.
class ManualControl : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        seed(kSettingsKey, "Show manual control", 1);
    }
    // Puts the lines into the script box one per line, clicks Send and returns what sent() gives.
    // Callers call sent() beforehand so that the start-up traffic is not part of the result.
    QStringList sendScript(const QStringList& lines) {
        form->Script->setPlainText(lines.join('\n'));
        form->SendScript->click();
        return sent();
    }
    QStringList logLines() const { return form->Memo1->toPlainText().split('\n'); }
};

// name labels the generated test; script is the box's input; datagrams is the exact expected
// output, in order.
struct ScriptCase {
    const char* name;
    QStringList script;
    QStringList datagrams;
};
// Lets gtest show a failing case by its name.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptDatagrams : public ManualControl, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptDatagrams, AreExactlyTheLinesTheChangeCacheLetsThrough) {
    startAndShow();
    // Drops what was sent at start, such as "Client Clear", so that only the script's datagrams
    // are compared.
    sent();
    EXPECT_EQ(sendScript(GetParam().script), GetParam().datagrams);
}

// Example from the first case: the second "Label 3 Text 12" matches the cached text and is
// dropped. The fifth one is sent, because by then label 3 holds 13. Empty lines and capitalised
// "Settings" lines never go out. The lambda names each test after its case, so every name must be
// a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptDatagrams,
    ::testing::Values(
        ScriptCase{"RepeatedTextIsDropped",
                   {"Label 3 Text 12", "Label 3 Text 12", "Label 3 Text 13", "Label 4 Text 12", "Label 3 Text 12"},
                   {"Label 3 Text 12", "Label 3 Text 13", "Label 4 Text 12", "Label 3 Text 12"}},
        ScriptCase{"ColoursAreCached",
                   {"Label 3 Color 255", "Label 3 Color 255", "Label 3 FontColor 65535", "Label 3 FontColor 65535"},
                   {"Label 3 Color 255", "Label 3 FontColor 65535"}},
        ScriptCase{"VisibleIsAlwaysSent",
                   {"Label 3 Visible 1", "Label 3 Visible 1"},
                   {"Label 3 Visible 1", "Label 3 Visible 1"}},
        ScriptCase{"OtherWordsAreNeverCached",
                   {"label 3 Text 5", "label 3 Text 5", "Shape 3 Color 255", "Shape 3 Color 255"},
                   {"label 3 Text 5", "label 3 Text 5", "Shape 3 Color 255", "Shape 3 Color 255"}},
        ScriptCase{"ANumberThatIsNoneIsLabel149", {"Label x Text 5", "Label 149 Text 5"}, {"Label x Text 5"}},
        ScriptCase{"LabelsOutsideTheTablesAreSentUncached",
                   {"Label 200 Text x", "Label 200 Text x"},
                   {"Label 200 Text x", "Label 200 Text x"}},
        ScriptCase{"ClientClearEmptiesTheCache",
                   {"Label 5 Text 7", "Client Clear", "Label 5 Text 7"},
                   {"Label 5 Text 7", "Client Clear", "Label 5 Text 7"}},
        ScriptCase{"SettingsLinesBindAndAreNotSent",
                   {"Label 4 Text X", "Label 5 Settings 0 58 6 0", "Image 3 Settings 0 1 0 4", "",
                    "label 3 settings 1 2 3 4", "Shape 1 Visible 1"},
                   {"Label 4 Text X", "label 3 settings 1 2 3 4", "Shape 1 Visible 1"}},
        ScriptCase{"TextIsUtf8",
                   {QString::fromUtf8("Label 3 Text Zürich – 1:0")},
                   {QString::fromUtf8("Label 3 Text Zürich – 1:0")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManualControl, SettingsLinesFillTheTablesWithoutTimersOrNames) {
    startAndShow();
    sendScript({"Label 4 Text X", "Label 5 Settings 1 58 6 0", "Image 3 Settings 0 1 0 4", "Label 200 Text y",
                "Label -1 Settings 1 2 3 4", "Image 30 Settings 1 1 1 1"});
    // Of the bound lines, label 5 is the highest that the tables take; labels 200 and -1 and image
    // 30 leave the maximum at 5.
    EXPECT_EQ(run().bindings.MaxLabelIndex, 5);
    // The braces sit in parentheses so that their commas do not split the macro's arguments.
    EXPECT_EQ(run().bindings.DesignLabelTable[5], (console::LabelSettings{1, 58, 6, 0}));
    EXPECT_EQ(run().bindings.DesignImageTable[3], (console::LabelSettings{0, 1, 0, 4}));
    // A clock binding does not start its clock from a manual script.
    EXPECT_FALSE(run().timers.timer(console::TimerKind::LabelEvent, 5)->enabled());
    // The raw bytes: no byte-order mark, no line end.
    recorder.clear();
    // The recorder was just cleared, so front() is this datagram. In UTF-8, Ä is the two bytes C3
    // 84.
    form->Script->setPlainText(QString::fromUtf8("Label 9 Text Ä"));
    form->SendScript->click();
    // Delivery is asynchronous; the assertion stops front() from being read on an empty list.
    ASSERT_TRUE(pumpUntil([&] { return recorder.bytes().size() >= 1; }));
    EXPECT_EQ(recorder.bytes().front(), QByteArray("Label 9 Text \xC3\x84"));
}

// The labels the "Ident. Labels" button names are those of the last script
// sent: each script starts its bindings afresh.
TEST_F(ManualControl, IdentifyLabelsNamesTheLabelsOfTheLastScript) {
    startAndShow();
    sent();
    // Both Settings lines bind and are not sent, so the Text line is the only datagram.
    EXPECT_EQ(sendScript({"Label 4 Text X", "Label 5 Settings 0 58 6 0", "Label 4 Settings 0 0 0 0"}),
              QStringList{"Label 4 Text X"});
    form->IdentifyB->click();
    // The button covers labels 0 up to MaxLabelIndex, which is 5 after this script.
    EXPECT_EQ(sent(), (QStringList{"Label 0 Text T0", "Label 1 Text T1", "Label 2 Text T2", "Label 3 Text T3",
                                   "Label 4 Text T4", "Label 5 Text 5", "Label 5 Visible 1"}));
    // A label past the tables is sent but binds nothing: only label 0 is
    // left, whose name the displays already show.
    EXPECT_EQ(sendScript({"Label 200 Text x"}), QStringList{"Label 200 Text x"});
    // The maximum falls back to 0, which shows that the earlier script's bindings were discarded.
    EXPECT_EQ(run().bindings.MaxLabelIndex, 0);
    form->IdentifyB->click();
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(ManualControl, TheSendLogKeepsItsLastTenThousandLines) {
    startAndShow();
    for (int i = 0; i < 10050; ++i)
        form->SendDisplayCommand(QStringLiteral("Label 1 Text %1").arg(i));
    // 10050 sends overrun the cap, so the log holds exactly kMemoLines blocks, with the newest
    // line last.
    EXPECT_EQ(form->Memo1->blockCount(), console::TForm1::kMemoLines);
    EXPECT_EQ(logLines().last(), "Sending: Label 1 Text 10049");
    // The other memos carry the same cap.
    for (QPlainTextEdit* memo : {form->DebugMemo, form->Memo2, form->SerEvents, form->DLLMemo})
        EXPECT_EQ(memo->maximumBlockCount(), console::TForm1::kMemoLines);
}

TEST_F(ManualControl, TheSendLogIsWrittenOnlyWhileItsTabIsShown) {
    seed(kSettingsKey, "Show manual control", 0);
    startAndShow();
    const QString before = form->Memo1->toPlainText();
    form->SendDisplayCommand("Label 1 Text 1");
    EXPECT_EQ(form->Memo1->toPlainText(), before);
    // No sent() was called before, so the start-up "Client Clear" comes first; the command goes
    // out even though the log is not written.
    EXPECT_EQ(sent(), (QStringList{"Client Clear", "Label 1 Text 1"}));
}

// A typed broadcast address is read field by field as decimal, with blanks
// as zeros; a send that fails is logged and the value is sent again later.
TEST_F(ManualControl, BroadcastGoesToTheTypedAddressAndAFailedSendIsRepeated) {
    startAndShow();
    Recorder tenth(QHostAddress(QStringLiteral("127.0.0.10")));
    form->BroadcastRB->setChecked(true);
    // The sender's port becomes that of the recorder on 127.0.0.10.
    run().sender.close();
    // Broadcast datagrams go to the sender's port, so it is reopened on the port of the recorder
    // on 127.0.0.10.
    ASSERT_TRUE(run().sender.open(tenth.port()));
    // 999 is no valid byte, so the send fails and the log shows the address as typed.
    form->NetworkE->setText("999.000.000.001");
    form->SendDisplayCommand("Label 3 Text 12");
    EXPECT_EQ(logLines().last(), "Error Sending: Label 3 Text 12 to host: 999.000.000.001");
    // Leading zeros are read as decimal: 010 is 10.
    form->NetworkE->setText("127.000.000.010");
    // The same text is delivered this time, because the failed send did not count as sent.
    form->SendDisplayCommand("Label 3 Text 12");
    // Blank-padded groups read as their numbers, the blanks counting as zeros.
    form->NetworkE->setText("127.  0.  0. 10");
    form->SendDisplayCommand("Label 3 Text 13");
    // Typed as an operator types it: each dot jumps to the next group and
    // leaves the group's rest blank; the address is the one typed.
    form->NetworkE->clear();
    form->NetworkE->setFocus();
    form->NetworkE->setCursorPosition(0);
    QTest::keyClicks(form->NetworkE, "127.0.0.10");
    // The input mask pads each group; this display text must still resolve to 127.0.0.10.
    ASSERT_EQ(form->NetworkE->displayText(), "127.0  .0  .10 ");
    form->SendDisplayCommand("Label 3 Text 14");
    EXPECT_TRUE(pumpUntil([&] { return tenth.texts().size() >= 3; }));
    EXPECT_EQ(tenth.texts(), (QStringList{"Label 3 Text 12", "Label 3 Text 13", "Label 3 Text 14"}));
    // The fixture's recorder got only the start-up command, so no broadcast reached its address.
    EXPECT_EQ(recorder.texts(), QStringList{"Client Clear"});
}

TEST_F(ManualControl, SaveWritesUtf16WithByteOrderMark) {
    startAndShow();
    form->Script->setPlainText(QString::fromUtf8("Label 1 Text Ä\nClient Clear"));
    // The queue supplies the path that the save dialog returns.
    files.queue.push_back(work + "s.txt");
    form->SaveToFile->click();
    QFile f(work + "s.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // UTF-16 little-endian: the mark FF FE, then each character low byte first, so Ä (U+00C4)
    // becomes C4 00. Every line, the last included, ends in CR LF.
    QByteArray expected("\xFF\xFE", 2);
    for (const QString& line : {QString::fromUtf8("Label 1 Text Ä"), QStringLiteral("Client Clear")}) {
        for (QChar c : line + "\r\n") {
            expected.append(char(c.unicode() & 0xFF));
            expected.append(char(c.unicode() >> 8));
        }
    }
    EXPECT_EQ(f.readAll(), expected);
    // Records that exactly one dialog, the save-script one, was asked for.
    EXPECT_EQ(files.asked, QStringList{"SaveScriptDlg"});
}

TEST_F(ManualControl, LoadFileReadsEveryEncodingAndReplacesTheScript) {
    startAndShow();
    const QString text = QString::fromUtf8("Label 1 Text Zürich");
    writeFile("utf8.txt", {text}, platform::TextEncoding::Utf8Bom);
    writeFile("utf16.txt", {text}, platform::TextEncoding::Utf16Bom);
    // A file without a mark is read as a single-byte code page, where FC is ü.
    writeBytes("ansi.txt", QByteArray("Label 1 Text Z\xFCrich\r\n"));
    sent();
    for (const char* name : {"utf8.txt", "utf16.txt", "ansi.txt"}) {
        files.queue.push_back(work + name);
        form->Script->setPlainText("Label 2 Text old");
        form->LoadFile->click();
        EXPECT_EQ(form->Script->toPlainText(), text) << name;
        form->SendScript->click();
        // The second click is dropped by the change cache. "Client Clear" then empties the cache,
        // so the next file's line goes out again.
        form->SendScript->click();
        form->Script->setPlainText("Client Clear");
        form->SendScript->click();
        EXPECT_EQ(sent(), (QStringList{text, "Client Clear"})) << name;
    }
    // A file that cannot be read is reported and the script stays.
    files.queue.push_back(work + "missing.txt");
    form->Script->setPlainText("Label 2 Text keep");
    form->LoadFile->click();
    EXPECT_EQ(form->Script->toPlainText(), "Label 2 Text keep");
    // The unreadable file gives exactly one message box.
    EXPECT_EQ(boxes.messages.size(), 1u);
}

// A no-break space and a line separator inside a line are text like any
// other: the lines go out and are saved as they were loaded.
TEST_F(ManualControl, LoadedLinesAreSentAndSavedAsTheyStand) {
    startAndShow();
    // A no-break space and a line separator sit inside the lines; neither may split them.
    const QStringList lines = {QString::fromUtf8("Label 1 Text 1\u00A0000"), QString::fromUtf8("Label 2 Text A\u2028B"),
                               "Label 3 Text C"};
    writeFile("special.txt", lines, platform::TextEncoding::Utf16Bom);
    sent();
    files.queue.push_back(work + "special.txt");
    form->LoadFile->click();
    form->SendScript->click();
    EXPECT_EQ(sent(), lines);
    files.queue.push_back(work + "saved.txt");
    form->SaveToFile->click();
    // Reading the saved file back gives the same three lines.
    EXPECT_EQ(platform::readLines(work + "saved.txt"), lines);
}

TEST_F(ManualControl, InsertColourAndFileNameAtTheCaret) {
    startAndShow();
    form->Script->setPlainText("Label 1 Color ");
    form->Script->moveCursor(QTextCursor::End);
    // 255 | (128 << 8) = 255 + 32768 = 33023, which is inserted as decimal at the caret.
    common::TColorDialog::setAnswerer([] { return std::optional<qint32>(255 | (128 << 8)); });
    form->Color->click();
    // Clears the answerer so that later colour dialogs get no canned answer.
    common::TColorDialog::setAnswerer({});
    EXPECT_EQ(form->Script->toPlainText(), "Label 1 Color 33023");
    form->Script->setPlainText("Image 1 File ");
    form->Script->moveCursor(QTextCursor::End);
    files.queue.push_back(work + "pictures/a b.png");
    form->InsertFileName->click();
    EXPECT_EQ(form->Script->toPlainText(), "Image 1 File " + work + "pictures/a b.png");
    // No path stands for a cancelled dialog; the script stays as it was.
    files.queue.push_back(std::nullopt);
    form->InsertFileName->click();
    EXPECT_EQ(form->Script->toPlainText(), "Image 1 File " + work + "pictures/a b.png");
}

} // namespace vistrel::test
