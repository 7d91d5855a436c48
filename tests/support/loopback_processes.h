#pragma once
// What the tests and benchmarks that run the programs as processes share: a
// network of their own, a look at the bound UDP ports, and an X server
// without a display whose screen is a file.
#include "tests/support/test_ports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <functional>
#include <optional>
#include <sched.h>
#include <unistd.h>

namespace vistrel::test {

// Polls done every stepMs until it holds or timeoutMs have passed.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 5) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(stepMs);
    }
    return true;
}

// A network namespace of this thread's own with loopback up (root only):
// the processes it starts then reach no other host even by mistake.
inline bool enterOwnNetwork() {
    if (geteuid() != 0 || unshare(CLONE_NEWNET) != 0)
        return false;
    return QProcess::execute(QStringLiteral("ip"), {"link", "set", "lo", "up"}) == 0;
}

// The screen that Xvfb keeps as a window dump (XWD), as an image (32 bits a
// pixel only).
inline std::optional<QImage> screenImage(const QString& dump) {
    QFile f(dump);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (data.size() < 100)
        return std::nullopt;
    const auto field = [&](int i) { return qFromBigEndian<quint32>(data.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    if (bitsPerPixel != 32 || width == 0 || width > 8192 || height > 8192 ||
        start + qint64(height) * bytesPerLine > data.size() || bytesPerLine < width * 4)
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < int(height); ++y) {
        const char* row = data.constData() + start + qint64(y) * bytesPerLine;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < int(width); ++x)
            out[x] = 0xFF000000u | (byteOrder == 0 ? qFromLittleEndian<quint32>(row + 4 * x)
                                                   : qFromBigEndian<quint32>(row + 4 * x));
    }
    return image;
}

// The colour (0xRRGGBB) of a pixel of that screen.
inline std::optional<quint32> screenPixel(const QString& dump, int x, int y) {
    const std::optional<QImage> image = screenImage(dump);
    if (!image || !image->valid(x, y))
        return std::nullopt;
    return image->pixel(x, y) & 0xFFFFFF;
}

// Starts Xvfb with one screen of the size ("800x600x24") on a display number
// it picks itself; with a folder, it keeps the screen there as a window
// dump (Xvfb_screen0). The display (":N"), or empty when it did not start.
inline QString startXvfb(QProcess& server, const QString& screen, const QString& folder = {}) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        return QString();
    QStringList arguments{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        arguments << "-fbdir" << folder;
    }
    server.start(xvfb, arguments);
    if (!server.waitForStarted(10000))
        return QString();
    waitUntil(
        [&] {
            server.waitForReadyRead(50);
            return server.canReadLine() || server.state() == QProcess::NotRunning;
        },
        20000);
    const QByteArray number = server.readLine().trimmed();
    return number.isEmpty() ? QString() : ":" + QString::fromLatin1(number);
}

// Xvfb with a 640 x 400 screen kept as a file in folder, once the file is
// there: the display (":N"), or empty when Xvfb is not installed or does not
// start. dump receives the screen file's path.
inline QString startXServer(QProcess& server, const QString& folder, QString& dump) {
    const QString display = startXvfb(server, QStringLiteral("640x400x24"), folder);
    if (display.isEmpty())
        return {};
    dump = folder + "/Xvfb_screen0";
    if (!waitUntil([&] { return screenImage(dump).has_value(); }, 10000))
        return {};
    return display;
}

// Starts the window manager openbox on the display and waits until it
// manages the screen (it runs its start command then); markerFolder holds
// the file that command makes. False when openbox is not installed or did
// not start within the time.
inline bool startOpenbox(QProcess& windowManager, const QString& display, const QString& markerFolder) {
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("SESSION_MANAGER");
    windowManager.setProcessEnvironment(env);
    windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QDir().mkpath(markerFolder);
    const QString started = markerFolder + "/openbox-started";
    QFile::remove(started);
    windowManager.start(openbox, {"--sm-disable", "--startup", "touch '" + started + "'"});
    return windowManager.waitForStarted(10000) && waitUntil([&] { return QFile::exists(started); }, 20000);
}

} // namespace vistrel::test
