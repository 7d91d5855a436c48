/*
 * Tests the platform application helpers. terminateApplication ends the event loop, guarded runs a
 * callable and reports any exception through the message-box hook, and guard wraps a slot the same
 * way for signal connections. A separate probe program checks the same reporting end to end
 * through a log file named in its environment, and raiseWindow stays quiet offscreen. In-process
 * tests capture message boxes with MessageRecorder.
 */
#include "platform/application.h"
#include "platform/message_box.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vistrel::platform;

namespace {

class CloseWatcher : public QWidget {
public:
    // Set by closeEvent, so the test can tell whether the window received a close.
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        closed = true;
        QWidget::closeEvent(e);
    }
};

} // namespace

TEST(Application, TerminateEndsTheLoopWithoutClosingWindows) {
    CloseWatcher window;
    window.show();
    // terminateApplication runs inside the event loop. The second timer exits with 2 so that a
    // hang fails with a wrong code instead of blocking.
    QTimer::singleShot(20, [] { terminateApplication(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(2); }); // safety bound
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // exec returning 0 while the window is neither closed nor hidden shows the loop ended without
    // closing windows.
    EXPECT_FALSE(window.closed);
    EXPECT_TRUE(window.isVisible());
}

TEST(Application, GuardedRunsAndReports) {
    vistrel::test::MessageRecorder recorder;
    bool ran = false;
    EXPECT_TRUE(guarded([&] { ran = true; }));
    EXPECT_TRUE(ran);
    // On success guarded returns true and shows no message.
    EXPECT_TRUE(recorder.messages.empty());

    EXPECT_FALSE(guarded([] { throw std::runtime_error("Disk full"); }));
    EXPECT_FALSE(guarded([] { throw 42; }));
    // A std::exception reports its what() text. Any other thrown value reports "Unknown
    // exception", and calling an empty std::function throws std::bad_function_call, so all three
    // return false and each shows a message.
    EXPECT_FALSE(guarded(std::function<void()>())); // an empty function throws too
    ASSERT_EQ(recorder.messages.size(), 3u);
    EXPECT_EQ(recorder.messages[0].text, "Disk full");
    EXPECT_EQ(recorder.messages[0].caption, QGuiApplication::applicationDisplayName());
    // The caption is the application's display name, and both the std::exception and
    // unknown-exception reports use the same flags value.
    EXPECT_EQ(recorder.messages[0].flags, 16u);
    EXPECT_EQ(recorder.messages[1].text, "Unknown exception");
    EXPECT_EQ(recorder.messages[1].flags, 16u);
}

TEST(Application, GuardedSurvivesAThrowingReport) {
    const MessageBoxAnswerer previous =
        setMessageBoxAnswerer([](const QString&, const QString&, unsigned) -> int { throw std::runtime_error("no"); });
    EXPECT_FALSE(guarded([] { throw std::runtime_error("first"); }));
    setMessageBoxAnswerer(previous);
}

TEST(Application, GuardWrapsSignalHandlers) {
    vistrel::test::MessageRecorder recorder;
    QAction action;
    action.setCheckable(true);
    bool seen = false;
    // guard turns the lambda into a slot whose exception is reported instead of leaving
    // setChecked. seen shows the handler ran before it threw.
    QObject::connect(&action, &QAction::toggled, guard([&](bool checked) {
        seen = checked;
        throw std::runtime_error("Toggle failed");
    }));
    action.setChecked(true);
    EXPECT_TRUE(seen);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Toggle failed");
}

TEST(Application, GuardedApplicationReportsAndGoesOn) {
    const QString log = vistrel::test::testRoot() + "/probe.log";
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VISTREL_MESSAGE_LOG", log);
    env.insert("VISTREL_MESSAGE_ANSWER", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(env);
    // The probe runs offscreen with every message box answered 1 and logged to the file. It must
    // exit normally with code 0 after reporting two failures, each logged as caption, tab, text.
    probe.start(GUARDED_APP_PROBE, {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Guarded Probe\tEvent handler failed\nGuarded Probe\tUnknown exception\n"));
}

namespace {
// Filled by recordWarning while that handler is installed. It is cleared before each measurement.
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

// Offscreen (the client without a display) a raise changes nothing and
// leaves nothing in the program's output.
TEST(Application, RaiseWindowOffscreenIsQuiet) {
    QWidget window;
    window.show();
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    window.raise(); // Qt's own warns here
    // Calling raise directly shows the offscreen platform does warn, which proves the handler
    // catches that warning. raiseWindow must then add none, and the previous handler is put back
    // before the checks.
    const QStringList direct = g_warnings;
    g_warnings.clear();
    raiseWindow(&window);
    qInstallMessageHandler(previous);
    EXPECT_EQ(direct, QStringList{"This plugin does not support raise()"});
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('|').toStdString();
}
