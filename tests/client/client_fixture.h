#pragma once
// A control panel built in the test process: settings seeded first, a port
// that was free a moment before (chosen at random, so parallel test
// processes rarely collide), every message box answered and recorded.
// Datagrams go to 127.0.0.1.

#include "client/brightness_unit.h"
#include "client/client_form.h"
#include "client/client_settings.h"
#include "client/control_panel.h"
#include "client/udp_receiver.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"
#include "tests/support/test_ports.h"
#include "tests/support/time_bounds.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QUdpSocket>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace vistrel::test {

using platform::Registry;
using platform::RegistryRoot;

inline void seedInt(const QString& key, const char* name, int value) {
    Registry::writeInteger(RegistryRoot::CurrentUser, key, QString::fromLatin1(name), value);
}
inline void seedSetting(const char* name, int value) {
    seedInt(client::settings::SettingsKey, name, value);
}
inline std::optional<qint32> storedSetting(const char* name) {
    return Registry::readInteger(RegistryRoot::CurrentUser, client::settings::SettingsKey, QString::fromLatin1(name));
}
inline std::optional<QString> storedString(const QString& key, const char* name) {
    return Registry::readString(RegistryRoot::CurrentUser, key, QString::fromLatin1(name));
}

// Processes events until pred holds or timeoutMs passed.
inline bool waitFor(const std::function<bool()>& pred, int timeoutMs = HangMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class ClientTest : public ::testing::Test {
protected:
    // Settings a test may change in SetUpSettings before the panel is built.
    virtual void SetUpSettings() {}

    void SetUp() override {
        workDir = testRoot() + "/work";
        QDir().mkpath(workDir);
        seedSetting("UDP Port", reserveTestPort());
        seedSetting("Client Window Left", 0);
        seedSetting("Client Window Top", 0);
        seedSetting("Client Window Width", 320);
        seedSetting("Client Window Height", 180);
        Registry::writeString(RegistryRoot::CurrentUser, client::settings::FilesKey, "Work Directory", workDir);
        SetUpSettings();
        recorder = std::make_unique<MessageRecorder>(platform::IdOk);
        client::TControl1::Options options;
        options.isOtherInstanceRunning = [] { return false; };
        options.raisePriority = false;
        control = std::make_unique<client::TControl1>(options);
        control->show();
        port = control->boundPort();
    }

    void TearDown() override {
        control.reset();
        recorder.reset();
    }

    client::TClient* window() const { return control->Client; }
    display::TEvaluation* model() const { return control->Client ? control->Client->Evaluation : nullptr; }
    QString caption(int label) const { return model()->Labels[label]->caption(); }

    void send(const QByteArray& datagram) {
        if (sender.state() != QAbstractSocket::BoundState)
            sender.bind(QHostAddress::LocalHost, 0);
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size())
            << sender.errorString().toStdString();
    }
    // Sends the datagrams as one burst while the GUI thread does nothing
    // else (a stall), a hundred at a time: before the next hundred, the
    // receiving thread has read what the system held for the port. So the
    // system's receive buffer never overflows, also on a machine so busy
    // that the receiving thread waits long for the processor, and every
    // datagram reaches the client's queue (or is counted as dropped there).
    void sendWhileStalled(const QList<QByteArray>& datagrams) {
        for (qsizetype i = 0; i < datagrams.size(); ++i) {
            send(datagrams[i]);
            if ((i + 1) % 100 != 0 && i + 1 != datagrams.size())
                continue;
            QElapsedTimer clock;
            clock.start();
            while (udpPortUnreadBytes(port) != 0) {
                ASSERT_LT(clock.elapsed(), HangMs) << "the receiving thread reads nothing";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // Sends and waits until the label shows the text.
    bool sendAndWait(const QByteArray& datagram, int label, const QString& text, int timeoutMs = 5000) {
        send(datagram);
        return waitFor([&] { return caption(label) == text; }, timeoutMs);
    }
    // A datagram after the others: when it has run, they have run too.
    void sync(int timeoutMs = 5000) {
        static int n = 0;
        const QString marker = QStringLiteral("sync%1").arg(++n);
        ASSERT_TRUE(sendAndWait(("Label 149 Text " + marker).toUtf8(), 149, marker, timeoutMs));
    }

    QStringList memo() const { return platform::splitLines(control->MessageMemo->toPlainText()); }

    QImage grabWindow() const {
        QCoreApplication::processEvents();
        return window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Each test starts from no settings, as the program on a fresh machine,
    // and leaves none behind for the next.
    FreshSettingsFolders settings;
    QString workDir;
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<client::TControl1> control;
    quint16 port = 0;
    QUdpSocket sender;
};

// Counts pixels whose red, green and blue are all at least 200.
inline int brightPixels(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) >= 200 && qGreen(p) >= 200 && qBlue(p) >= 200)
                ++n;
        }
    return n;
}

} // namespace vistrel::test
