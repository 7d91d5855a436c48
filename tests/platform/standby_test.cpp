#include "platform/standby.h"
#include "tests/support/time_bounds.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <unistd.h>

using vistrel::platform::StandbyInhibitor;

namespace {

// A stand-in for logind on a private bus: answers Inhibit with one end of a
// pipe (or never answers, as a hanging logind would).
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    bool answer = true;
    QString lastWhat, lastWhy;
    QDBusUnixFileDescriptor given;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode,
                                    const QDBusMessage& message) {
        Q_UNUSED(who);
        Q_UNUSED(mode);
        lastWhat = what;
        lastWhy = why;
        if (!answer) {
            message.setDelayedReply(true); // never answered
            return {};
        }
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        given = QDBusUnixFileDescriptor(fds[0]);
        ::close(fds[0]);
        ::close(fds[1]);
        return given;
    }
};

// libdbus reads the system bus address once per process: a test that needs
// another address than an earlier test of the same process had is skipped
// (CTest runs each test in a process of its own, where none is skipped).
bool claimSystemBusAddress(const QByteArray& address) {
    static QByteArray first;
    if (first.isEmpty())
        first = address;
    return first == address;
}

// A private dbus-daemon that the process takes for its system bus, one for
// all tests of the suite: Qt keeps the process's system bus connection once
// made, so a second daemon would not be seen by later tests of the process.
class PrivateSystemBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QFile::exists("/usr/bin/dbus-daemon"))
            return;
        dir = new QTemporaryDir;
        daemon = new QProcess;
        daemon->start("/usr/bin/dbus-daemon",
                      {"--session", "--nofork", "--print-address", "--address=unix:path=" + dir->path() + "/bus"});
        if (!daemon->waitForReadyRead(5000))
            return;
        const QByteArray address = daemon->readLine().trimmed();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
        logind = new FakeLogind;
        QDBusConnection service = QDBusConnection::connectToBus(QString::fromUtf8(address), "fake-logind");
        ready = service.isConnected() &&
                service.registerObject("/org/freedesktop/login1", logind, QDBusConnection::ExportAllSlots) &&
                service.registerService("org.freedesktop.login1");
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus("fake-logind");
        if (daemon) {
            daemon->kill();
            daemon->waitForFinished(5000);
        }
        delete logind;
        delete daemon;
        delete dir;
        logind = nullptr;
        daemon = nullptr;
        dir = nullptr;
    }
    void SetUp() override {
        if (!QFile::exists("/usr/bin/dbus-daemon"))
            GTEST_SKIP() << "needs dbus-daemon";
        ASSERT_TRUE(ready) << "the private bus did not start";
        if (!claimSystemBusAddress(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")))
            GTEST_SKIP() << "another system bus address was used earlier in this process";
        logind->answer = true;
        logind->lastWhat.clear();
        logind->lastWhy.clear();
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QProcess* daemon = nullptr;
    static inline FakeLogind* logind = nullptr;
    static inline bool ready = false;
};

} // namespace

// The test process has no system bus: the inhibitor holds nothing and says so.
TEST(StandbyInhibitor, WithoutSystemBusNothingIsHeld) {
    const QByteArray address = "unix:path=/nonexistent/vistrel-test/system_bus_socket";
    if (!claimSystemBusAddress(address))
        GTEST_SKIP() << "another system bus address was used earlier in this process";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    StandbyInhibitor inhibitor;
    inhibitor.release(); // nothing acquired yet
    EXPECT_FALSE(inhibitor.active());
    EXPECT_FALSE(inhibitor.acquire("Display client shows a scoreboard"));
    EXPECT_FALSE(inhibitor.active());
    inhibitor.release();
    inhibitor.release();
    EXPECT_FALSE(inhibitor.active());
}

TEST_F(PrivateSystemBus, HoldsTheLockUntilReleased) {
    StandbyInhibitor inhibitor;
    EXPECT_TRUE(inhibitor.acquire("Display client shows a scoreboard"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return inhibitor.active(); }, vistrel::test::HangMs));
    EXPECT_EQ(logind->lastWhat, "idle:sleep");
    EXPECT_EQ(logind->lastWhy, "Display client shows a scoreboard");
    EXPECT_TRUE(inhibitor.acquire("again")); // held already: no second lock
    EXPECT_EQ(logind->lastWhy, "Display client shows a scoreboard");
    inhibitor.release();
    EXPECT_FALSE(inhibitor.active());
}

// A logind that never answers does not stall the caller.
TEST_F(PrivateSystemBus, HangingLogindDoesNotBlock) {
    logind->answer = false;
    StandbyInhibitor inhibitor;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(inhibitor.acquire("Display client shows a scoreboard"));
    // A blocking call would wait for the bus's timeout of 25 s.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(inhibitor.pending());
    QTest::qWait(200);
    EXPECT_FALSE(inhibitor.active());
    inhibitor.release();
    EXPECT_FALSE(inhibitor.pending());
}

#include "standby_test.moc"
