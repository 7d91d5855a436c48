// The program VXQDesigner started as a process with this test's settings
// folder: on an X server of its own (Xvfb) it shows its window with its
// title and ends on the window manager's close; offscreen it ends on
// SIGTERM, SIGINT or SIGHUP. Both roads store the window's placement.
#include "platform/registry.h"
#include "tests/client/binary/x_test_server.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/support/inherited_signal.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

// Interns the name with only_if_exists set to 0, so the server creates the atom when it is
// missing; a failed reply yields XCB_ATOM_NONE instead.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto r = vistrel::test::reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Shown on the screen (the window exists before it is shown).
bool mapped(xcb_connection_t* c, xcb_window_t window) {
    // False also when the reply fails, as for a window that no longer exists; in X, viewable
    // further needs every ancestor mapped.
    auto attributes =
        vistrel::test::reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// What a window manager sends when the user closes a window.
void sendDeleteWindow(xcb_connection_t* c, xcb_window_t window) {
    // Zero-initialised, so the sequence, padding and the unused data words are all 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // 32 matches the data32 words filled below.
    message.format = 32;
    message.window = window;
    message.type = atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With propagate 0 and an empty event mask, X delivers the event to the client that created
    // the window, which is the editor.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush the message could stay in the buffer and the editor
    // would never see the close.
    xcb_flush(c);
}

class DesignerBinary : public ::testing::Test {
protected:
    // Each test starts from a store holding only the work directory, and from no message log.
    void SetUp() override {
        root = vistrel::test::testRoot();
        // Removing the settings file first keeps values written by an earlier test out of this
        // one.
        QFile::remove(Registry::settingsFilePath());
        QFile::remove(root + "/messages.log");
        logPath = root + "/messages.log";
        QDir().mkpath(root + "/start");
        QDir().mkpath(root + "/work");
        Registry::writeString(RegistryRoot::CurrentUser, kFiles, "Work Directory", root + "/work");
    }
    // The editor comes before the X server, and only processes still running are killed, each
    // given up to 5 s to end.
    void TearDown() override {
        for (QProcess* p : {&editor, &xserver})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    // DISPLAY is set only when given; otherwise the editor inherits the test's own.
    void start(const QString& platform, const QString& display = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.insert("VISTREL_MESSAGE_ANSWER", "1");
        // Every message the editor shows is logged here, so an empty log means it asked nothing.
        env.insert("VISTREL_MESSAGE_LOG", logPath);
        editor.setProcessEnvironment(env);
        editor.setWorkingDirectory(root + "/start");
        // The editor's stderr shows in the test's output; its stdout stays with the QProcess and
        // is not read.
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(VXQDESIGNER_PATH, {});
        // A fatal failure here only returns from start(); callers go on, and later waits then
        // fail.
        ASSERT_TRUE(editor.waitForStarted(10000));
    }

    void expectEnds() {
        // Normal exit with code 0 is required; a crash gives CrashExit, and 10 s without an end
        // fails with "still running".
        ASSERT_TRUE(editor.waitForFinished(10000)) << "still running";
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
    }

    // Empty when the name is absent from the store, which the signal test uses to see that the
    // editor has written.
    static std::optional<qint32> stored(const char* name) {
        return Registry::readInteger(RegistryRoot::CurrentUser, kSettings, name);
    }

    // Empty when the file cannot be opened, so before and after compare even with no file.
    static QByteArray storeBytes() {
        QFile store(Registry::settingsFilePath());
        return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
    }

    QString log() const {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString root, logPath;
    QProcess editor, xserver;
};

} // namespace

TEST_F(DesignerBinary, ShowsItsWindowWithItsTitleAndEndsOnTheWindowManagersClose) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    const QString display = vistrel::test::startXvfb(xserver, "1024x768x24");
    ASSERT_FALSE(display.isEmpty()) << "Xvfb named no display";
    vistrel::test::XScreen x(display);
    ASSERT_TRUE(x.ok());

    // A start as every start after the first: the store holds what the
    // start reads, so nothing is written back before the window shows.
    const QString preValues = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");
    for (const auto& [name, value] :
         {std::pair{"Client Color", 0}, {"Client Transparent Color", 16777215}, {"Client Transparent", 0},
          {"Label AutoSize", 1}, {"Label Font Charset", 1}, {"Label Font Color", -16777208}, {"Label Font Size", 8},
          {"Label Font Bold", 0}, {"Label Font Italic", 0}, {"Label Font Underline", 0}, {"Label Font Strikeout", 0},
          {"Label Transparent", 0}, {"Image AutoSize", 0}, {"Image Stretch", 1}, {"Image Transparent", 0}})
        Registry::writeInteger(RegistryRoot::CurrentUser, preValues, name, value);
    Registry::writeString(RegistryRoot::CurrentUser, preValues, "Label Font Name", "Arial");
    for (const auto& [name, value] : {std::pair{"Window Top", 10}, {"Window Left", 10}, {"Window Width", 800},
                                      {"Window Height", 560}, {"Window State", 0}, {"Save Design as unicode", 0}})
        Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, name, value);
    // The snapshot after seeding is compared with the store once the window shows.
    const QByteArray seeded = storeBytes();

    QElapsedTimer clock;
    clock.start();
    start("xcb", display);
    xcb_window_t window = 0;
    // Also stops when the editor ends, so a crash fails at once instead of after 10 s.
    ASSERT_TRUE(waitUntil(
        [&] {
            window = x.windowNamed(kTitle);
            return (window != 0 && mapped(x.c, window)) || editor.state() == QProcess::NotRunning;
        },
        10000));
    ASSERT_NE(window, 0u) << "no window named " << kTitle.constData();
    std::printf("[ figure ] process start to the window shown: %lld ms\n", clock.elapsed());

    EXPECT_EQ(storeBytes(), seeded); // a start writes nothing that is there
    sendDeleteWindow(x.c, window);
    expectEnds();
    EXPECT_EQ(log(), QString()); // nothing unsaved: no question
    // Closing stores the seeded placement again: state 0, 800 by 560.
    EXPECT_EQ(stored("Window State"), 0);
    EXPECT_EQ(stored("Window Width"), 800);
    EXPECT_EQ(stored("Window Height"), 560);
}

// SIGTERM, SIGINT and SIGHUP close the window as its close box does.
namespace {

// Adds the signal case to the same fixture, so SetUp and TearDown are shared.
class DesignerSignal : public DesignerBinary, public ::testing::WithParamInterface<SignalCase> {};

} // namespace

TEST_P(DesignerSignal, EndsOnTheSignal) {
    // Only the width is seeded; Window State stays absent until the editor writes it.
    Registry::writeInteger(RegistryRoot::CurrentUser, kSettings, "Window Width", 700);
    {
        // Started as from a terminal, whatever this test was started with.
        const vistrel::test::InheritedSignal hangup(SIGHUP, SIG_DFL);
        ASSERT_TRUE(hangup.done());
        // The editor is started while hangup is in scope, so it inherits SIG_DFL for SIGHUP.
        start("offscreen");
    }
    // Window State appears only once the editor has written settings, so the signal cannot arrive
    // before the editor is up.
    ASSERT_TRUE(waitUntil([] { return stored("Window State").has_value(); }, 10000));
    ::kill(pid_t(editor.processId()), GetParam().signal);
    expectEnds();
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(stored("Window Width"), 700);
    // Offscreen, the stored top is 0 although nothing was seeded for it.
    EXPECT_EQ(stored("Window Top"), 0);
}

// Each case is named by its name field, for example Signals/DesignerSignal.EndsOnTheSignal/Hangup.
INSTANTIATE_TEST_SUITE_P(Signals, DesignerSignal,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"Hangup", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });
