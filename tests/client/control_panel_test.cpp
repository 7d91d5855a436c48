// The control panel's operator functions: controls and their events, port,
// script editor, message log, brightness, hints, popup menu.
#include "client/udp_receiver.h"
#include "client_fixture.h"
#include "common/file_dialog.h"
#include "common/log_memo.h"
#include "common/up_down.h"
#include "platform/text_file.h"
#include "tests/support/time_bounds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

using namespace vistrel;
using namespace vistrel::test;
using client::TBrightness;
using common::TColorDialog;
using common::TFileDialog;

namespace {

// Answers file dialogs with a fixed file while it lives.
struct FileAnswer {
    // Installs a process-wide answerer that records each dialog's name and InitialDir and returns
    // the given file; nullopt acts as Cancel.
    explicit FileAnswer(std::optional<QString> file) {
        TFileDialog::setAnswerer([this, file](const TFileDialog& d) {
            asked << d.name();
            initialDirs << d.InitialDir;
            return file;
        });
    }
    // Clears the answerer, whose lambda captures this. The tests therefore scope each FileAnswer
    // in braces, so a later click never reaches a dead object.
    ~FileAnswer() { TFileDialog::setAnswerer({}); }
    QStringList asked, initialDirs;
};

// A file that cannot be opened reads as empty bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ClientTest, ComponentsCarryTheirNamesTextsAndHints) {
    struct Case {
        const char* name;
        const char* text;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {"PortNumberL", "UDP Port Number:", "choose udp port number: Standard=24"},
        {"ShowMouseCB", "Show mouse", "shows mouse on client form if checked"},
        {"AlwaysOnTop", "Always on top", "shows application always on top"},
        {"ShowHintCB", "Show Hint for debug", ""},
        {"ChWDir", "Change Workdir", ""},
        {"EnableBrightnessCB", "Enable Brightness", ""},
        {"MinimizeB", "&Minimize", ""},
        {"Exit", "&Exit", ""},
        {"Color", "Insert Color", "Insert  Color Value into script"},
        {"InsertFileName", "Insert File", "Insert File at cursor"},
        {"LoadFile", "Load File", "Load Design File"},
        {"SaveToFile", "Save", "Save Design To File"},
        {"SendScipt", "Send Scipt", "Display this script"},
        {"ProtMessages", "Prot. Messages", "Protocols messages"},
        {"Evaluate", "Evaluate", "Evaluate Data from UDP Port"},
        {"ClearMessages", "Clear Messages", "Clears Message Memo"},
        {"SaveMessages", "Save Messages", "Save message memo to file"},
    };
    for (const Case& c : cases) {
        // The lookup is by objectName, and ASSERT stops the case before a null widget is
        // dereferenced.
        auto* w = control->findChild<QWidget*>(c.name);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->property("text").toString(), c.text) << c.name;
        EXPECT_EQ(w->toolTip(), c.hint) << c.name;
    }
    EXPECT_EQ(control->PortNumberE->toolTip(), "choose udp port number: Standard=24");
    EXPECT_EQ(control->BrightnessTB->toolTip(), "Move track bar to change brightness");
    EXPECT_EQ(control->Script->toolTip(), "Manual Commands");
    EXPECT_EQ(control->MessageMemo->toolTip(), "Shows Messages");
    EXPECT_EQ(control->PageControl1->toolTip(), "diplay client");
    EXPECT_EQ(control->PageControl1->tabText(0), "Setup");
    EXPECT_EQ(control->PageControl1->tabText(1), "Manual Control");
    EXPECT_EQ(control->Setup->toolTip(), "setup page");
    EXPECT_EQ(control->ManualControl->toolTip(), "send manual controls");
    EXPECT_EQ(control->PageControl1->currentWidget(), control->Setup);

    const QList<QAction*> items = control->ClientPopupMenu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->objectName(), "Minimize1");
    EXPECT_EQ(items[0]->text(), "Mi&nimize Control");
    EXPECT_EQ(items[0]->toolTip(), "Minimize the control window");
    EXPECT_EQ(items[1]->text(), "&Restore Control");
    EXPECT_EQ(items[2]->text(), "Always On &Top");
    EXPECT_EQ(items[2]->toolTip(), "Shows the program on top of all programs if checked");
    EXPECT_EQ(items[3]->text(), "Show &Mouse");
    // The display window uses the panel's menu object itself.
    EXPECT_EQ(window()->PopupMenu, control->ClientPopupMenu);
    EXPECT_EQ(control->ShowMouseCB->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(control->Exit->contextMenuPolicy(), Qt::CustomContextMenu);

    EXPECT_EQ(control->SaveMessagesDialog.FileName, "Messages.txt");
    EXPECT_EQ(control->OpenScriptDlg.Filter, "Designfiles|*.txt");
    EXPECT_EQ(control->StandbyTimer->interval(), 30000);
    EXPECT_TRUE(control->StandbyTimer->enabled()); // "Avoid Standby" defaults to 1
    EXPECT_TRUE(control->Evaluate->isChecked());
    EXPECT_FALSE(control->ProtMessages->isChecked());
    EXPECT_FALSE(control->MessageMemo->isEnabled());
}

// Setting a state from code runs the handler when the value changes.
TEST_F(ClientTest, ControlsRunTheirHandlersWhenCodeChangesThem) {
    // Check box.
    control->ShowMouseCB->setChecked(true);
    EXPECT_EQ(window()->cursor().shape(), Qt::ArrowCursor);
    control->ShowMouseCB->setChecked(false);
    EXPECT_EQ(window()->cursor().shape(), Qt::BlankCursor);
    // Track bar.
    control->BrightnessTB->setValue(100);
    // The overlay's alpha is 255 minus the bar value: 100 gives 155, and the tests below show 50
    // gives 205, 60 gives 195 and 30 gives 225.
    EXPECT_EQ(control->Brightness()->AlphaBlendValue(), 155);
    // Edit.
    control->PortNumberE->setText("abc");
    // Non-numeric text is replaced by the up-down's current position.
    EXPECT_EQ(control->PortNumberE->text(), QString::number(control->PortNumberUD->position()));
    // The "Application AlwaysOnTop" command checks the panel's own box, whose handler follows.
    control->AlwaysOnTop->setChecked(true);
    EXPECT_TRUE(control->AlwaysOnTop1->isChecked()); // no change, the tick as at start
    // A 0 result means the command was accepted.
    ASSERT_EQ(model()->EvaluateCommand("Application AlwaysOnTop 0"), 0);
    EXPECT_FALSE(control->AlwaysOnTop->isChecked());
    ASSERT_EQ(model()->EvaluateCommand("Application AlwaysOnTop 1"), 0);
    EXPECT_TRUE(control->AlwaysOnTop1->isChecked());
}

TEST_F(ClientTest, PortEdit) {
    // Text from the program reaches the rule whole; the table of the rule
    // itself is in rules_test.cpp.
    struct Case {
        const char* text;
        const char* shown;
    };
    control->PortNumberE->setText("0");
    // The cases depend on their order: "100000" clamps to 32767, and "x" then brings back that
    // previous position instead of a value of its own.
    for (const Case c : {Case{"100000", "32767"}, {"x", "32767"}, {"0", "0"}}) {
        control->PortNumberE->setText(c.text);
        EXPECT_EQ(control->PortNumberE->text(), c.shown) << c.text;
        EXPECT_EQ(control->PortNumberUD->position(), QString(c.shown).toInt()) << c.text;
    }
    // Typed: a port the receiver moves to, and no sixth character. The
    // arrow step below moves it on to the next port, reserved as well.
    const quint16 freePort = reserveTestPorts(2);
    ASSERT_NE(freePort, 0);
    // The edit holds the port without its last digit; the key clicks type that digit and then "7",
    // so the handler sees typed edits, not one setText.
    control->PortNumberE->setText(QString::number(freePort / 10));
    control->PortNumberE->end(false);
    QTest::keyClicks(control->PortNumberE, QString::number(freePort % 10) + "7");
    EXPECT_EQ(control->PortNumberE->text(), QString::number(freePort));
    EXPECT_EQ(control->PortNumberUD->position(), freePort);
    EXPECT_EQ(control->boundPort(), freePort);
    // send() targets the port member, so it must follow the move.
    port = freePort;
    ASSERT_TRUE(sendAndWait("Label 1 Text moved", 1, "moved"));
    // The arrows step the position and write it into the edit.
    control->PortNumberUD->stepBy(1);
    EXPECT_EQ(control->PortNumberE->text(), QString::number(freePort + 1));
    EXPECT_EQ(control->PortNumberUD->position(), freePort + 1);
}

// Every change rebinds and every failure is logged; a box appears only for
// the port the operator settles on, once.
TEST_F(ClientTest, FailedBindIsShownForTheSettledPortOnly) {
    // A short settle interval lets the one box for the settled port appear within the wait below.
    control->PortSettleTimer->setInterval(50);
    // Both sockets stay bound without sharing for the whole test, so each bind the panel tries on
    // these ports fails.
    QUdpSocket first, second;
    ASSERT_TRUE(first.bind(QHostAddress::AnyIPv4, reserveTestPort(), QAbstractSocket::DontShareAddress));
    ASSERT_TRUE(second.bind(QHostAddress::AnyIPv4, reserveTestPort(), QAbstractSocket::DontShareAddress));
    const QString firstFailure = QStringLiteral("Could not bind UDP Port %1: ").arg(first.localPort());
    const QString secondFailure = QStringLiteral("Could not bind UDP Port %1: ").arg(second.localPort());
    ASSERT_FALSE(control->MessageMemo->isEnabled());

    control->PortNumberE->setText(QString::number(first.localPort()));
    control->PortNumberE->setText(QString::number(second.localPort()));
    // After a failed bind the receiver listens on nothing.
    EXPECT_EQ(control->boundPort(), 0);
    ASSERT_EQ(memo().size(), 2); // also while the log is disabled
    EXPECT_TRUE(memo()[0].startsWith(firstFailure)) << memo()[0].toStdString();
    EXPECT_TRUE(memo()[1].startsWith(secondFailure)) << memo()[1].toStdString();
    // No box yet: only the settle timer or finished editing shows one.
    EXPECT_TRUE(recorder->messages.empty());
    // Left alone for a moment: one box, for the second port.
    ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }, vistrel::test::HangMs));
    // Waits four more settle intervals to catch a second box.
    QTest::qWait(200);
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_TRUE(recorder->messages[0].text.startsWith(secondFailure));
    EXPECT_EQ(recorder->messages[0].caption, QGuiApplication::applicationDisplayName());
    // Finishing the editing shows the same port no second time.
    QTest::keyClick(control->PortNumberE, Qt::Key_Return);
    EXPECT_EQ(recorder->messages.size(), 1u);

    // After the receiver listened again, the failing port is shown anew, at
    // once when the editing finishes.
    control->PortNumberE->setText("0");
    ASSERT_NE(control->boundPort(), 0);
    // With a 60 s interval the timer cannot fire, so the box asserted next can only come from
    // Return.
    control->PortSettleTimer->setInterval(60000);
    control->PortNumberE->setText(QString::number(second.localPort()));
    QTest::keyClick(control->PortNumberE, Qt::Key_Return);
    ASSERT_EQ(recorder->messages.size(), 2u);
    EXPECT_TRUE(recorder->messages[1].text.startsWith(secondFailure));
    // Two earlier failures plus this one; the successful bind added no line.
    EXPECT_EQ(memo().size(), 3);

    // The next port is bound although the last bind failed.
    control->PortNumberE->setText("0");
    EXPECT_NE(control->boundPort(), 0);
    port = control->boundPort();
    ASSERT_TRUE(sendAndWait("Label 1 Text back", 1, "back"));
    // Gives a late box time to appear after the successful rebind.
    QTest::qWait(100);
    EXPECT_EQ(recorder->messages.size(), 2u);
}

TEST_F(ClientTest, ScriptEditor) {
    control->ProtMessages->setChecked(true);
    // The empty line is sent too and logs "Sending: " followed by result 17's text.
    control->Script->setPlainText("Label 1 Text one\nClient Foo\nClient Brightness 40\n\nLabel 2 Text two");
    control->SendScipt->click();
    EXPECT_EQ(caption(1), "one");
    EXPECT_EQ(caption(2), "two");
    EXPECT_EQ(control->BrightnessTB->value(), 40);
    // The brightness line logs only its "Sending:" line, and "Client Foo" logs the bare result
    // text. That makes seven lines, the count checked after the second send.
    EXPECT_EQ(memo(), (QStringList{"Sending: Label 1 Text one", "Sending: Client Foo", "Wrong Client Command",
                                   "Sending: Client Brightness 40",
                                   "Sending: ", display::TEvaluation::GetResultText(17), "Sending: Label 2 Text two"}));
    // With the log disabled nothing is logged.
    control->ProtMessages->setChecked(false);
    control->SendScipt->click();
    EXPECT_EQ(memo().size(), 7);
    // Brightness lines need "Enable Brightness".
    control->EnableBrightnessCB->setChecked(false);
    control->Script->setPlainText("Client Brightness 10");
    control->SendScipt->click();
    // With "Enable Brightness" off the bar keeps 40.
    EXPECT_EQ(control->BrightnessTB->value(), 40);
}

TEST_F(ClientTest, ScriptFilesKeepTheirEncodingAndEveryCharacter) {
    // Never loaded: the 8-bit code page, UTF-8 with BOM for characters it lacks.
    const QString plain = workDir + "/plain.txt";
    const QString greek = workDir + "/greek.txt";
    // The umlauts and the euro sign each become one byte of the 8-bit code page, and each line
    // ends with CR LF.
    control->Script->setPlainText(QString::fromUtf8("Label 1 Text Gr\u00fc\u00dfe \u20ac"));
    {
        FileAnswer answer(plain);
        control->SaveToFile->click();
    }
    EXPECT_EQ(fileBytes(plain), QByteArray("Label 1 Text Gr\xfc\xdf"
                                           "e \x80\r\n"));
    control->Script->setPlainText(QString::fromUtf8("Label 1 Text \u03a9mega"));
    {
        FileAnswer answer(greek);
        control->SaveToFile->click();
    }
    // Omega is not in that code page, so the whole file becomes UTF-8 with BOM.
    EXPECT_EQ(fileBytes(greek), QByteArray("\xEF\xBB\xBFLabel 1 Text \xCE\xA9mega\r\n"));

    // Loaded as UTF-16: saved as UTF-16 again.
    const QString utf16 = workDir + "/utf16.txt";
    platform::writeLines(utf16, {"Label 1 Text a", "Label 2 Text b"}, platform::TextEncoding::Utf16Bom);
    {
        FileAnswer answer(utf16);
        control->LoadFile->click();
        EXPECT_EQ(answer.asked, QStringList{"OpenScriptDlg"});
        // The open dialog starts in the panel's WorkDir.
        EXPECT_EQ(answer.initialDirs, QStringList{control->WorkDir});
    }
    EXPECT_EQ(control->Script->toPlainText(), "Label 1 Text a\nLabel 2 Text b");
    // Loading also presets the save dialog's file name to the loaded file.
    EXPECT_EQ(control->SaveScriptDlg.FileName, utf16);
    const QString copy = workDir + "/copy.txt";
    {
        FileAnswer answer(copy);
        control->SaveToFile->click();
    }
    // The copy must match the UTF-16 file byte for byte.
    EXPECT_EQ(fileBytes(copy), fileBytes(utf16));

    // A file that cannot be read leaves the script as it is.
    {
        FileAnswer answer(workDir + "/missing.txt");
        control->LoadFile->click();
    }
    EXPECT_EQ(control->Script->toPlainText(), "Label 1 Text a\nLabel 2 Text b");
    // The unreadable file raises one message box and leaves the editor untouched.
    EXPECT_EQ(recorder->messages.size(), 1u);

    // Every loaded encoding is saved as it was loaded, also after an edit;
    // only the 8-bit code page gives way to UTF-8 with BOM for a character
    // it lacks.
    struct Case {
        const char* name;
        QByteArray loaded, edited;
    };
    // Each case gives the loaded bytes and the bytes after appending Omega. UTF-16 BE stays
    // big-endian with its BOM, and UTF-8 without BOM stays without one. Only the 8-bit file turns
    // into UTF-8 with BOM, re-encoding its existing character as two bytes.
    const Case cases[] = {
        {"utf16 be", QByteArray("\xFE\xFF\0G\0\xE4\0\r\0\n", 10),
         QByteArray("\xFE\xFF\0G\0\xE4\0\r\0\n\x03\xA9\0\r\0\n", 16)},
        {"utf8 without bom", "G\xC3\xA4\r\n", "G\xC3\xA4\r\n\xCE\xA9\r\n"},
        {"8-bit", "G\xE4\r\n", "\xEF\xBB\xBFG\xC3\xA4\r\n\xCE\xA9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString loaded = workDir + "/loaded.txt";
        QFile file(loaded);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.loaded);
        file.close();
        {
            FileAnswer answer(loaded);
            control->LoadFile->click();
        }
        EXPECT_EQ(control->Script->toPlainText(), QString::fromUtf8("G\u00e4"));
        {
            FileAnswer answer(copy);
            control->SaveToFile->click();
        }
        // Saving right after loading must reproduce the file exactly; hex with spaces makes a
        // mismatch readable.
        EXPECT_EQ(fileBytes(copy).toHex(' '), c.loaded.toHex(' '));
        // appendPlainText starts a new line, saved with its own CR LF.
        control->Script->appendPlainText(QString::fromUtf8("\u03a9"));
        {
            FileAnswer answer(copy);
            control->SaveToFile->click();
        }
        EXPECT_EQ(fileBytes(copy).toHex(' '), c.edited.toHex(' '));
    }
}

TEST_F(ClientTest, InsertFileAndColour) {
    control->Script->setPlainText("Image 1 File ");
    QTextCursor end = control->Script->textCursor();
    end.movePosition(QTextCursor::End);
    control->Script->setTextCursor(end);
    {
        FileAnswer answer(QString("/srv/pics/logo.png"));
        control->InsertFileName->click();
    }
    EXPECT_EQ(control->Script->toPlainText(), "Image 1 File /srv/pics/logo.png");
    // The insert dialog remembers the chosen file.
    EXPECT_EQ(control->InsertFileOpenDialog.FileName, "/srv/pics/logo.png");
    control->Script->setPlainText("Label 1 FontColor ");
    end = control->Script->textCursor();
    end.movePosition(QTextCursor::End);
    control->Script->setTextCursor(end);
    // The chosen colour is inserted as its decimal value at the cursor. The answerer is cleared at
    // once so no later click gets it.
    TColorDialog::setAnswerer([] { return std::optional<qint32>(65280); });
    control->Color->click();
    TColorDialog::setAnswerer({});
    EXPECT_EQ(control->Script->toPlainText(), "Label 1 FontColor 65280");
    // Cancel inserts nothing.
    {
        FileAnswer answer(std::nullopt);
        control->InsertFileName->click();
    }
    EXPECT_EQ(control->Script->toPlainText(), "Label 1 FontColor 65280");
}

TEST_F(ClientTest, ClearMessagesAsksFirst) {
    control->addMessage("one");
    control->addMessage("two");
    // Answering No keeps the log after the one question.
    recorder->setAnswer(platform::IdNo);
    control->ClearMessages->click();
    ASSERT_EQ(recorder->messages.size(), 1u);
    EXPECT_EQ(recorder->messages[0].caption, "Clear Messages?");
    EXPECT_EQ(recorder->messages[0].text, "Really Clear Messages?");
    EXPECT_EQ(recorder->messages[0].flags, 36u);
    EXPECT_EQ(memo(), (QStringList{"one", "two"}));
    recorder->setAnswer(platform::IdYes);
    control->ClearMessages->click();
    EXPECT_TRUE(memo().isEmpty());
}

TEST_F(ClientTest, MessageLogCanBeTrimmedBeforeSaving) {
    control->ProtMessages->setChecked(true);
    for (const char* line : {"keep", "drop", "also keep"})
        control->addMessage(line);
    QPlainTextEdit* log = control->MessageMemo;
    // The cursor goes to the start, Down moves to "drop", and Shift+Down selects that line with
    // its line break, so Delete removes it whole.
    QTextCursor start = log->textCursor();
    start.movePosition(QTextCursor::Start);
    log->setTextCursor(start);
    // The operator selects the second line and deletes it.
    QTest::keyClick(log, Qt::Key_Down);
    QTest::keyClick(log, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(log, Qt::Key_Delete);
    EXPECT_EQ(memo(), (QStringList{"keep", "also keep"}));
    // New lines still arrive at the end; undo takes none of them back.
    control->addMessage("received");
    QTest::keyClick(log, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo(), (QStringList{"keep", "also keep", "received"}));
    const QString file = workDir + "/Trimmed.txt";
    {
        FileAnswer answer(file);
        control->SaveMessages->click();
    }
    // Every saved line ends with CR LF, the last one too.
    EXPECT_EQ(fileBytes(file), QByteArray("keep\r\nalso keep\r\nreceived\r\n"));
}

// Under a flood with "Prot. Messages" on, the log keeps its last lines and,
// of those, no more text than its bound; a line longer than a person reads
// is cut. Lines still arrive as they are added, each of a text's lines.
TEST_F(ClientTest, MessageLogKeepsItsLastLinesAndBytes) {
    control->ProtMessages->setChecked(true);
    for (int n = 0; n < common::LogMemoLines + 5; ++n)
        control->addMessage(QStringLiteral("line %1").arg(n));
    QStringList lines = memo();
    ASSERT_EQ(lines.size(), common::LogMemoLines);
    EXPECT_EQ(lines.first(), "line 5");
    EXPECT_EQ(lines.last(), QStringLiteral("line %1").arg(common::LogMemoLines + 4));

    const QString wide(common::LogMemoLineChars, u'w');
    // One text of more lines than fit (a datagram of many records).
    control->addMessage(QStringList(3 * common::LogMemoBytes / 2 / wide.size(), wide).join("\r\n"));
    control->addMessage("two\r\nlines");
    control->addMessage(QString(common::LogMemoLineChars + 10, u'x'));
    // The bound counts two bytes per character of the document.
    EXPECT_LE(2 * qsizetype(control->MessageMemo->document()->characterCount()), common::LogMemoBytes);
    lines = memo();
    ASSERT_GE(lines.size(), 4);
    // After trimming, the newest wide line still sits just before "two", "lines" and the cut line.
    EXPECT_EQ(lines[lines.size() - 4], wide);
    EXPECT_EQ(lines.mid(lines.size() - 3, 2), (QStringList{"two", "lines"}));
    EXPECT_EQ(lines.last(), QString(common::LogMemoLineChars, u'x') + " … 10 characters not shown");
}

TEST_F(ClientTest, TabLeavesTheScriptBox) {
    // The panel is restored, switched to the script's page and made active so that focus can reach
    // the editor; the focus change arrives through events, hence the wait.
    control->RestoreControl1->trigger();
    control->PageControl1->setCurrentWidget(control->ManualControl);
    control->activateWindow();
    QApplication::setActiveWindow(control.get());
    control->Script->setPlainText("Label 1 Text a");
    control->Script->setFocus();
    ASSERT_TRUE(waitFor([&] { return control->Script->hasFocus(); }));
    QTest::keyClick(control->Script, Qt::Key_Tab);
    // Tab must not insert a tab character.
    EXPECT_EQ(control->Script->toPlainText(), "Label 1 Text a");
    EXPECT_FALSE(control->Script->hasFocus());
}

TEST_F(ClientTest, SaveMessagesKeepsEveryCharacter) {
    control->addMessage("Label 1 Text caf\u00e9");
    const QString latin = workDir + "/Messages.txt";
    {
        FileAnswer answer(latin);
        control->SaveMessages->click();
        EXPECT_EQ(answer.asked, QStringList{"SaveMessagesDialog"});
    }
    // The e with acute accent fits the code page as the single byte 0xE9.
    EXPECT_EQ(fileBytes(latin), QByteArray("Label 1 Text caf\xe9\r\n"));
    control->addMessage(QString::fromUtf8("Label 2 Text \u4e2d\u6587"));
    const QString wide = workDir + "/Wide.txt";
    {
        FileAnswer answer(wide);
        control->SaveMessages->click();
    }
    // The Chinese characters force UTF-8 with BOM, and reading the file back gives both lines
    // unchanged.
    EXPECT_EQ(platform::readLines(wide),
              (QStringList{"Label 1 Text caf\u00e9", QString::fromUtf8("Label 2 Text \u4e2d\u6587")}));
    EXPECT_TRUE(fileBytes(wide).startsWith("\xEF\xBB\xBF"));
}

TEST_F(ClientTest, BrightnessControls) {
    TBrightness* overlay = control->Brightness();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(control->EnableBrightnessCB->isChecked());
    EXPECT_TRUE(control->BrightnessTB->isEnabled());
    control->BrightnessTB->setValue(50);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->AlphaBlendValue(), 205);
    // Unchecking shows the full picture; checking again leaves it until the bar moves.
    control->EnableBrightnessCB->setChecked(false);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(control->BrightnessTB->isEnabled());
    control->EnableBrightnessCB->setChecked(true);
    // Checking the box again does not bring the overlay back; only moving the bar does.
    EXPECT_FALSE(overlay->isVisible());
    control->BrightnessTB->setValue(60);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->AlphaBlendValue(), 195);
}

TEST_F(ClientTest, ShowHintForDebug) {
    TBrightness* overlay = control->Brightness();
    control->BrightnessTB->setValue(30);
    // Hints switch the overlay off and disable the bar, and turn hints on for the labels, shapes,
    // images and form.
    control->ShowHintCB->setChecked(true);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(control->BrightnessTB->isEnabled());
    EXPECT_TRUE(model()->Labels[3]->showHint());
    EXPECT_TRUE(model()->Shapes[99]->showHint());
    EXPECT_TRUE(model()->Images[24]->showHint());
    EXPECT_TRUE(model()->formShowHint());
    control->EnableBrightnessCB->setChecked(false);
    control->ShowHintCB->setChecked(false);
    EXPECT_TRUE(overlay->isVisible()); // re-applied, also with "Enable Brightness" off
    // 30 gives alpha 225, and the bar comes back enabled although "Enable Brightness" is off.
    EXPECT_EQ(overlay->AlphaBlendValue(), 225);
    EXPECT_TRUE(control->BrightnessTB->isEnabled());
    EXPECT_FALSE(model()->Labels[3]->showHint());
    EXPECT_FALSE(model()->formShowHint());
}

TEST_F(ClientTest, PopupMenuItems) {
    // "Always on Top" 1 at start: the item's tick follows the box from the start.
    EXPECT_TRUE(control->AlwaysOnTop->isChecked());
    EXPECT_TRUE(control->AlwaysOnTop1->isChecked());
    control->AlwaysOnTop1->trigger();
    EXPECT_FALSE(control->AlwaysOnTop->isChecked());
    EXPECT_FALSE(control->AlwaysOnTop1->isChecked());
    control->AlwaysOnTop1->trigger();
    EXPECT_TRUE(control->AlwaysOnTop->isChecked());
    EXPECT_TRUE(control->AlwaysOnTop1->isChecked());

    // The item toggles the box, while its own tick stays off; a second trigger blanks the cursor
    // again.
    control->ShowMouse1->trigger();
    EXPECT_TRUE(control->ShowMouseCB->isChecked());
    EXPECT_EQ(window()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(control->ShowMouse1->isChecked());
    control->ShowMouse1->trigger();
    EXPECT_EQ(window()->cursor().shape(), Qt::BlankCursor);

    control->RestoreControl1->trigger();
    EXPECT_FALSE(control->windowState() & Qt::WindowMinimized);
    control->Minimize1->trigger();
    EXPECT_TRUE(control->windowState() & Qt::WindowMinimized);
    control->RestoreControl1->trigger();
    control->MinimizeB->click();
    EXPECT_TRUE(control->windowState() & Qt::WindowMinimized);
    // A panel that a command hid stays hidden; only its state changes.
    ASSERT_EQ(model()->EvaluateCommand("Application Visible 0"), 0);
    ASSERT_FALSE(control->isVisible());
    control->RestoreControl1->trigger();
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(control->windowState() & Qt::WindowMinimized);
}

TEST_F(ClientTest, OverlayStaysAboveOtherChildren) {
    TBrightness* overlay = control->Brightness();
    // Bar 0 means a fully opaque overlay, alpha 255.
    control->BrightnessTB->setValue(0);
    auto* child = new QWidget(window());
    child->setGeometry(0, 0, 50, 50);
    child->show();
    child->raise();
    QCoreApplication::processEvents();
    // Raising the child does not put it above the overlay, which stays the last, topmost child.
    EXPECT_EQ(window()->children().last(), overlay);
    // The overlay darkens what the child shows too.
    child->setAutoFillBackground(true);
    QPalette pal = child->palette();
    pal.setColor(QPalette::Window, Qt::white);
    child->setPalette(pal);
    // The white child under the opaque overlay reads red 0, and at 255 the overlay lets full white
    // through.
    EXPECT_EQ(qRed(grabWindow().pixel(10, 10)), 0);
    control->BrightnessTB->setValue(255);
    EXPECT_EQ(qRed(grabWindow().pixel(10, 10)), 255);
}

TEST_F(ClientTest, DisplayWindowShownAgainGetsItsStartGeometry) {
    display::TEvaluation* first = model();
    ASSERT_EQ(model()->EvaluateCommand("Client Width 200"), 0);
    ASSERT_EQ(model()->EvaluateCommand("Client X 40"), 0);
    // The overlay takes the new width at once, and its height stays 180 from the seeded settings.
    EXPECT_EQ(control->Brightness()->size(), QSize(200, 180)); // follows at once
    ASSERT_EQ(model()->EvaluateCommand("Webpage X 10"), 0);
    ASSERT_EQ(model()->EvaluateCommand("Webpage Width 50"), 0);
    ASSERT_FALSE(model()->webState().fill);
    ASSERT_EQ(model()->EvaluateCommand("Client Visible 0"), 0);
    EXPECT_FALSE(window()->isVisible());
    ASSERT_EQ(model()->EvaluateCommand("Client Visible 1"), 0);
    // Showing again restores the seeded 320 x 180 at 0, 0, not the width and X the commands set.
    EXPECT_EQ(window()->geometry(), QRect(0, 0, 320, 180));
    // The web page fills the window again.
    EXPECT_TRUE(model()->webState().fill);
    EXPECT_EQ(model()->webState().bounds, QRect(0, 0, 320, 180));
    // Hiding and showing keep the same model object.
    EXPECT_EQ(model(), first);
    EXPECT_TRUE(control->Brightness()->isVisible());
}
