#pragma once
// The real main form in this test's own settings folder, sending to a
// datagram recorder on 127.0.0.1. Before the form is created the settings
// are seeded with a loopback destination (the console's default is the LAN
// broadcast address), the recorder's port as "Remote Port", a free high
// port to listen on and the network-display mode, which needs no serial
// port; the client geometry is not sent. Message boxes and file dialogs are answered, never shown.

#include "common/file_dialog.h"
#include "console/console_start.h"
#include "console/core/console_run.h"
#include "console/core/settings_table.h"
#include "console/form1.h"
#include "console/inputs/horn_player.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/registry_format.h"

#include <QRandomGenerator>
#include "platform/text_file.h"
#include "platform/timer.h"
#include "tests/support/qt_print.h"
#include "tests/support/event_loop.h"
#include "tests/support/file_answers.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"
#include "tests/support/test_ports.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUdpSocket>
#include <QtTest/QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vistrel::test {

inline const QString kSettingsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings");
inline const QString kHostsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts");
inline const QString kFilesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files");

inline void seed(const QString& key, const QString& name, int value) {
    platform::Registry::writeInteger(platform::RegistryRoot::CurrentUser, key, name, value);
}
inline void seed(const QString& key, const QString& name, const QString& value) {
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, key, name, value);
}
inline void seed(const QString& key, const QString& name, const char* value) {
    seed(key, name, QString::fromUtf8(value));
}
inline std::optional<int> storedInt(const QString& key, const QString& name) {
    const auto v = platform::Registry::readInteger(platform::RegistryRoot::CurrentUser, key, name);
    return v ? std::optional<int>(*v) : std::nullopt;
}
inline std::optional<QString> storedString(const QString& key, const QString& name) {
    try {
        return platform::Registry::readString(platform::RegistryRoot::CurrentUser, key, name);
    } catch (const platform::RegistryError&) {
        return std::nullopt;
    }
}

// Every datagram that reaches 127.0.0.1 at its port.
class Recorder {
public:
    explicit Recorder(const QHostAddress& address = QHostAddress::LocalHost) {
        EXPECT_TRUE(m_socket.bind(address, 0)) << m_socket.errorString().toStdString();
        // Room for a burst sent before the test reads (a language reload
        // under the test picture sends it four times): the kernel's default
        // drops datagrams after about two hundred.
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 << 20);
    }
    quint16 port() const { return m_socket.localPort(); }
    QStringList texts() {
        while (m_socket.hasPendingDatagrams()) {
            QByteArray d(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(d.data(), d.size());
            m_bytes.append(d);
            m_got << QString::fromUtf8(d);
        }
        return m_got;
    }
    const QList<QByteArray>& bytes() {
        texts();
        return m_bytes;
    }
    void clear() {
        texts();
        m_got.clear();
        m_bytes.clear();
    }

private:
    QUdpSocket m_socket;
    QStringList m_got;
    QList<QByteArray> m_bytes;
};

// The settings store as the console leaves it after its first start: every
// value it reads with its default (what writes it value by value at a first
// start), so that a test's start reads and does not write.
class StoreSeed {
public:
    explicit StoreSeed(bool withDefaults) {
        if (!withDefaults)
            return;
        for (const console::SettingDef& row : console::ConsoleSettings()) {
            if (row.runtimeDefault)
                continue;
            if (const int* n = std::get_if<int>(&row.defaultValue))
                set(row.keyPath(), row.name, *n);
            else if (!std::get<QString>(row.defaultValue).isEmpty())
                set(row.keyPath(), row.name, std::get<QString>(row.defaultValue));
        }
    }
    void set(const QString& key, const QString& name, const QVariant& value) {
        QStringList parts{QStringLiteral("HKEY_CURRENT_USER")};
        for (const QString& part : key.split(u'\\', Qt::SkipEmptyParts))
            parts << platform::regformat::encodeName(part);
        parts << platform::regformat::encodeName(name);
        m_map.insert(parts.join(u'/'), value);
    }
    // Replaces the store with one write.
    void write() const {
        const QString path = platform::Registry::settingsFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::regformat::format(m_map));
    }

private:
    platform::regformat::SettingsMap m_map;
};

class ConsoleTest : public ::testing::Test {
protected:
    // False for a test of the very first start (an empty store).
    virtual bool storeWithDefaults() const { return true; }

    void SetUp() override {
        work = testRoot() + "/work/";
        QDir().mkpath(work);
        store = std::make_unique<StoreSeed>(storeWithDefaults());
        seed(kHostsKey, "Send local only", 1);
        seed(kHostsKey, "Local IP", "127.0.0.1");
        seed(kHostsKey, "Remote Port", recorder.port());
        seed(kHostsKey, "Display DLL Port", reserveTestPort());
        seed(kSettingsKey, "Display Mode", 4);
        seed(kSettingsKey, "Com Port", 0);
        seed(kSettingsKey, "Remember Last Project", 0);
        seed(kFilesKey, "Work Directory", work);
        // The client geometry is not sent at start (tests of that seed 1).
        seed(kSettingsKey, "Send Client Size and Pos", 0);
    }
    void TearDown() override {
        // A form of this test may have ended the program (and may be gone).
        settlePendingExit();
        // The sound library leaks a file it still loads when the program
        // ends: every load ends before the form goes.
        if (form && form->sounds())
            EXPECT_TRUE(pumpUntil([&] { return !form->sounds()->loading(); }, vistrel::test::HangMs));
        form.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    // Before the start into the store's first contents, afterwards straight
    // into the store.
    void seed(const QString& key, const QString& name, int value) {
        if (store)
            store->set(key, name, value);
        else
            vistrel::test::seed(key, name, value);
    }
    void seed(const QString& key, const QString& name, const QString& value) {
        if (store)
            store->set(key, name, value);
        else
            vistrel::test::seed(key, name, value);
    }
    void seed(const QString& key, const QString& name, const char* value) { seed(key, name, QString::fromUtf8(value)); }
    void writeStore() {
        if (store)
            store->write();
        store.reset();
    }

    // The serial port object of the next start; unset: one without a port.
    std::function<std::unique_ptr<console::SerialPortObject>()> serialPort;

    // The main form of the next start, not created yet.
    void makeForm() {
        writeStore();
        form = std::make_unique<console::TForm1>();
        form->options.isOtherInstanceRunning = [] { return false; };
        // No test opens a serial device of this machine unless it brings one.
        form->options.createSerialPort = serialPort ? serialPort : [] {
            return std::make_unique<console::SerialPortObject>();
        };
    }

    console::TForm1& start() {
        makeForm();
        form->FormCreate(form.get());
        return *form;
    }
    // The start as the program makes it: the main form's creation and its
    // dialogs.
    console::TForm1& startAsProgram() {
        makeForm();
        console::createConsoleForms(*form);
        return *form;
    }
    console::TForm1& startAndShow() {
        start();
        form->show();
        QCoreApplication::processEvents();
        return *form;
    }
    console::ConsoleRun& run() { return *form->run(); }

    // What reached the recorder since the last call: a marker sent last
    // through the form's own sender arrives after everything before it.
    QStringList sent() {
        static int serial = 0;
        if (!form || !form->run() || !form->run()->sender.isOpen()) {
            pumpFor(50);
            QStringList got = recorder.texts();
            recorder.clear();
            return got;
        }
        const QString marker = QStringLiteral("Marker %1").arg(++serial);
        form->SendDisplayCommand(marker);
        QStringList got;
        EXPECT_TRUE(pumpUntil([&] {
            got = recorder.texts();
            return got.contains(marker);
        })) << "the marker never arrived";
        recorder.clear();
        const qsizetype at = got.indexOf(marker);
        if (at >= 0)
            got = got.mid(0, at);
        return got;
    }

    QString writeFile(const QString& name, const QStringList& lines,
                      platform::TextEncoding encoding = platform::TextEncoding::Ansi) {
        const QString path = work + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        platform::writeLines(path, lines, encoding);
        return path;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = work + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A project of the designs with the given stop timers (0: none).
    QStringList projectLines(const QStringList& designs, int stopTimer = 0) {
        QStringList lines;
        for (int i = 0; i < designs.size(); ++i) {
            lines << QStringLiteral("Design %1 FileName %2").arg(i).arg(designs[i])
                  << QStringLiteral("Design %1 StartEvent 0").arg(i) << QStringLiteral("Design %1 StartTimer 0").arg(i)
                  << QStringLiteral("Design %1 StopEvent %2").arg(i).arg(stopTimer > 0 ? 1 : 0)
                  << QStringLiteral("Design %1 StopTimer %2").arg(i).arg(stopTimer);
        }
        return lines;
    }

    std::unique_ptr<StoreSeed> store;
    Recorder recorder;
    MessageRecorder boxes{platform::IdYes};
    FileAnswers files;
    QString work;
    std::unique_ptr<console::TForm1> form;
};

} // namespace vistrel::test
