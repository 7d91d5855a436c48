/*
 * Tests how a message-box flags value becomes buttons, an icon, a default button and an Esc
 * answer, and the three ways showMessageBox can be answered. A MessageRecorder installed by a test
 * answers without showing anything. The VISTREL_MESSAGE_LOG and VISTREL_MESSAGE_ANSWER environment
 * variables log each box and answer it. Otherwise a real QMessageBox is shown, which showAndAct
 * drives by polling for the active modal widget. ScopedEnv returns every variable it sets to its
 * former state. The shown-box tests set the answer variable to an empty value so that the box
 * really appears.
 */
#include "platform/message_box.h"
#include "platform/message_box_flags.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace vistrel::platform;

namespace {

// The layout messageBoxLayout is expected to produce for one flags value; the buttons are listed
// in the order they are shown.
struct LayoutCase {
    unsigned flags;
    std::vector<int> buttons;
    MessageBoxIcon icon;
    int defaultId;
    int escapeId;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // m_had has to be read before qputenv, because afterwards the variable is always set. qgetenv
    // alone cannot tell an unset variable from an empty one.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // Without this branch, a variable that was unset before the test would stay behind as an
        // empty value and change the answering path of later tests.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A file that cannot be opened reads as empty, so a missing log fails the comparison instead of
// throwing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs showMessageBox while a poller acts on the shown box (bounded to 5 s).
int showAndAct(const QString& text, unsigned flags, const std::function<void(QMessageBox*)>& act) {
    // The timer keeps firing while the box is open, so acted limits act to one call even if act
    // leaves the box shown.
    bool acted = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    // showMessageBox blocks in the box's modal event loop, and this slot runs inside that loop. If
    // the box is still shown after 5000 ms, done(0) closes it so the test cannot hang.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !acted) {
            acted = true;
            act(box);
        } else if (clock.elapsed() > 5000) {
            if (box)
                box->done(0);
        }
    });
    poll.start();
    const int id = showMessageBox(text, "Caption", flags);
    poll.stop();
    // acted stays false when showMessageBox returned without showing a box, for example because it
    // was answered from the environment.
    EXPECT_TRUE(acted) << "no box was shown";
    return id;
}

} // namespace

// As the rows show, a flags value combines a button code, an icon code and a default-button code.
// For example, 0x104 is 4 (Yes, No) plus 0x100, which makes the second button, No, the default.
// 0x204 asks for a third button that Yes/No lacks, so the first button stays the default.
TEST(MessageBoxLayout, FlagsTable) {
    using I = MessageBoxIcon;
    const std::vector<LayoutCase> cases = {
        {0, {IdOk}, I::None, IdOk, IdOk},
        {16, {IdOk}, I::Error, IdOk, IdOk},
        {1, {IdOk, IdCancel}, I::None, IdOk, IdCancel},
        {2, {IdAbort, IdRetry, IdIgnore}, I::None, IdAbort, IdAbort},
        {4, {IdYes, IdNo}, I::None, IdYes, IdNo},
        {36, {IdYes, IdNo}, I::Question, IdYes, IdNo},
        {35, {IdYes, IdNo, IdCancel}, I::Question, IdYes, IdCancel},
        {0x35, {IdRetry, IdCancel}, I::Warning, IdRetry, IdCancel},
        {0x40, {IdOk}, I::Information, IdOk, IdOk},
        {0x104, {IdYes, IdNo}, I::None, IdNo, IdNo},
        {0x203, {IdYes, IdNo, IdCancel}, I::None, IdCancel, IdCancel},
        {0x204, {IdYes, IdNo}, I::None, IdYes, IdNo}, // no third button: the first is default
        {0x100, {IdOk}, I::None, IdOk, IdOk},
        {6, {IdOk}, I::None, IdOk, IdOk},    // unknown button code
        {0x50, {IdOk}, I::None, IdOk, IdOk}, // unknown icon code
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        const MessageBoxLayout layout = messageBoxLayout(c.flags);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.defaultId, c.defaultId);
        EXPECT_EQ(layout.escapeId, c.escapeId);
    }
}

// The recorder answers every box with its current answer and records caption, text and flags;
// setAnswer changes only the answers that follow.
TEST(MessageBox, AnswererRecordsAndAnswers) {
    vistrel::test::MessageRecorder recorder(IdNo);
    EXPECT_EQ(showMessageBox("Save changes?", "Vistrel Designer", 36), IdNo);
    recorder.setAnswer(IdCancel);
    EXPECT_EQ(showMessageBox("Second", "", 35), IdCancel);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].caption, "Vistrel Designer");
    EXPECT_EQ(recorder.messages[0].text, "Save changes?");
    EXPECT_EQ(recorder.messages[0].flags, 36u);
    // An empty caption becomes the application name.
    EXPECT_EQ(recorder.messages[1].caption, QGuiApplication::applicationDisplayName());
    // This check keeps the comparison above from passing just because both sides are empty.
    EXPECT_FALSE(recorder.messages[1].caption.isEmpty());
}

// Recorders nest: when inner is destroyed, outer answers again, and outer never saw the first box,
// so it records one message.
TEST(MessageBox, AnswererIsRemovedAndRestored) {
    vistrel::test::MessageRecorder outer(IdYes);
    {
        vistrel::test::MessageRecorder inner(IdNo);
        EXPECT_EQ(showMessageBox("x", "c", 4), IdNo);
    }
    EXPECT_EQ(showMessageBox("y", "c", 4), IdYes);
    EXPECT_EQ(outer.messages.size(), 1u);
}

TEST(MessageBox, ShowMessageHasOkAndApplicationCaption) {
    vistrel::test::MessageRecorder recorder;
    // showMessage passes flags 0, which the layout table maps to a single OK button.
    showMessage("Done");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(recorder.messages[0].text, "Done");
    EXPECT_EQ(recorder.messages[0].flags, 0u);
}

// Each log line is the caption, a tab, then the text with newline, tab and backslash written as
// \n, \t and \\, in UTF-8. The answer 6 is returned as IdYes even for the flags-0 box, which has
// only OK.
TEST(MessageBox, EnvironmentLogAndAnswer) {
    const QString log = vistrel::test::testRoot() + "/messages.log";
    ScopedEnv logEnv("VISTREL_MESSAGE_LOG", QFile::encodeName(log));
    ScopedEnv answerEnv("VISTREL_MESSAGE_ANSWER", "6");
    EXPECT_EQ(showMessageBox("Line one\nLine\ttwo \\ Zürich", "Vistrel Client", 36), IdYes);
    EXPECT_EQ(showMessageBox("Plain", "", 0), IdYes);
    const QByteArray expected = "Vistrel Client\tLine one\\nLine\\ttwo \\\\ Z\xc3\xbcrich\n" +
                                QGuiApplication::applicationDisplayName().toUtf8() + "\tPlain\n";
    EXPECT_EQ(readFile(log), expected);
}

// Each value must be rejected and fall through to a shown box: text with a space or a letter, a
// hex prefix, 0, 8, and a number too large for int.
TEST(MessageBox, InvalidEnvironmentAnswerShowsTheBox) {
    for (const QByteArray& value : {QByteArray("abc"), QByteArray(" 6"), QByteArray("6x"), QByteArray("0"),
                                    QByteArray("8"), QByteArray("0x6"), QByteArray("99999999999")}) {
        SCOPED_TRACE(value.toStdString());
        ScopedEnv answerEnv("VISTREL_MESSAGE_ANSWER", value);
        EXPECT_EQ(showAndAct("Shown", 4, [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }), IdYes);
    }
}

// An empty answer value also leads to a shown box, so each case here can read the real widget's
// state.
TEST(MessageBox, ShownBoxButtonsDefaultsAndEsc) {
    ScopedEnv answerEnv("VISTREL_MESSAGE_ANSWER", "");
    struct Case {
        unsigned flags;
        int escId;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };
    const std::vector<Case> cases = {
        {0, IdOk, QMessageBox::Ok, QMessageBox::NoIcon},
        {16, IdOk, QMessageBox::Ok, QMessageBox::Critical},
        {36, IdNo, QMessageBox::Yes, QMessageBox::Question},
        {35, IdCancel, QMessageBox::Yes, QMessageBox::Question},
        {0x104, IdNo, QMessageBox::No, QMessageBox::NoIcon},
        {2, IdAbort, QMessageBox::Abort, QMessageBox::NoIcon},
        {0x31, IdCancel, QMessageBox::Ok, QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QString shownCaption;
        // The default button, icon and title are read before Escape is pressed, because the key
        // closes the box.
        const int id = showAndAct("Esc", c.flags, [&](QMessageBox* box) {
            shownDefault = box->standardButton(box->defaultButton());
            shownIcon = box->icon();
            shownCaption = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Each Esc answer matches the escapeId the layout table gives for the same flags, for
        // example Cancel for 0x31.
        EXPECT_EQ(id, c.escId);
        EXPECT_EQ(shownDefault, c.defaultButton);
        EXPECT_EQ(shownIcon, c.icon);
        EXPECT_EQ(shownCaption, "Caption");
    }
}

TEST(MessageBox, ShownBoxReturnsThePressedButton) {
    ScopedEnv answerEnv("VISTREL_MESSAGE_ANSWER", "");
    const std::vector<std::pair<QMessageBox::StandardButton, int>> cases = {
        {QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    for (const auto& [button, id] : cases) {
        // The structured binding is copied into a capture because a lambda cannot capture a
        // binding directly in C++17.
        EXPECT_EQ(showAndAct("Press", 35, [button = button](QMessageBox* box) { box->button(button)->click(); }), id);
    }
    // Closing through the window frame answers as Esc does.
    EXPECT_EQ(showAndAct("Close", 4, [](QMessageBox* box) { box->close(); }), IdNo);
}
