// Datagrams over 127.0.0.1 into a control panel built in this process: what
// the display window shows, what the message log gets, and that bad
// datagrams leave the client running.
#include "client_fixture.h"

#include <QPushButton>
#include <QSlider>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <cstdio>

using namespace vistrel;
using namespace vistrel::test;

namespace {

const QByteArray kShowLabel = "Label 1 FontSize 40\r\nLabel 1 FontColor 16777215\r\nLabel 1 Transparent 1\r\n"
                              "Label 1 X 10\r\nLabel 1 Y 10\r\nLabel 1 Text .\r\nLabel 1 Visible 1\r\n";

} // namespace

TEST_F(ClientTest, StartsListeningAndShowsTheWindow) {
    ASSERT_NE(port, 0);
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->geometry(), QRect(0, 0, 320, 180));
    EXPECT_TRUE(window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window()->cursor().shape(), Qt::BlankCursor);
    ASSERT_TRUE(control->Brightness());
    EXPECT_EQ(control->Brightness()->geometry(), QRect(0, 0, 320, 180));
    EXPECT_EQ(control->WorkDir, workDir + "/");
    EXPECT_TRUE(control->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(control->windowTitle().startsWith("Vistrel Client Control Panel V"));
    EXPECT_EQ(control->toolTip(), control->windowTitle());
    EXPECT_TRUE(recorder->messages.empty());
}

TEST_F(ClientTest, LabelTextChangesAreSeenOnTheWindow) {
    send(kShowLabel);
    sync();
    const QRect area(0, 0, 320, 180);
    const int dot = brightPixels(grabWindow(), area);
    ASSERT_TRUE(sendAndWait("Label 1 Text WWWW", 1, "WWWW"));
    const int wide = brightPixels(grabWindow(), area);
    EXPECT_GT(dot, 0);
    EXPECT_GT(wide, 10 * dot);
    ASSERT_TRUE(sendAndWait("Label 1 Text .", 1, "."));
    EXPECT_EQ(brightPixels(grabWindow(), area), dot);
}

TEST_F(ClientTest, MessageLogLines) {
    control->ProtMessages->setChecked(true); // enables the log
    ASSERT_TRUE(control->MessageMemo->isEnabled());
    send("Label 3 Text 12:34");
    send("Foo 1 2");
    send("Client Brightnes 5");
    send("Label 150 Text x");
    sync();
    const QStringList lines = memo();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "Label 3 Text 12:34");
    EXPECT_EQ(lines[1], "Command Error: Unknown Object: Foo 1 2");
    EXPECT_EQ(lines[2], "Wrong Client Command: Client Brightnes 5");
    EXPECT_EQ(lines[3], display::TEvaluation::GetResultText(5) + ": Label 150 Text x");
    EXPECT_EQ(caption(3), "12:34");
    // Disabled again: nothing more is logged.
    control->ProtMessages->setChecked(false);
    const int before = memo().size();
    send("Label 4 Text y");
    sync();
    EXPECT_EQ(memo().size(), before);
}

// The overlay lies above the windowed objects too: a playing video is darkened.
TEST_F(ClientTest, BrightnessDarkensTheVideo) {
    display::TVideoPanel* panel = model()->VideoPanel;
    panel->setGeometry(200, 100, 200, 140);
    panel->show();
    QVideoFrame frame(QVideoFrameFormat(QSize(200, 140), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    QImage(frame.bits(0), 200, 140, frame.bytesPerLine(0), QImage::Format_ARGB32).fill(Qt::white);
    frame.unmap();
    panel->videoSink()->setVideoFrame(frame);
    const QPoint probe(300, 170);
    EXPECT_EQ(qRed(grabWindow().pixel(probe)), 255);

    send("Client Brightness 128");
    sync();
    EXPECT_NEAR(qRed(grabWindow().pixel(probe)), 128, 2);
}

TEST_F(ClientTest, BrightnessLines) {
    control->ProtMessages->setChecked(true);
    ASSERT_TRUE(control->EnableBrightnessCB->isChecked()); // "Enable Brightness Control" defaults to 1
    send("Client Color 16777215");
    sync();
    const QPoint probe(300, 170);
    EXPECT_EQ(qRed(grabWindow().pixel(probe)), 255);

    send("Client Brightness 128");
    sync();
    EXPECT_EQ(control->BrightnessTB->value(), 128);
    EXPECT_EQ(control->Brightness()->AlphaBlendValue(), 127);
    EXPECT_TRUE(control->Brightness()->isVisible());
    EXPECT_NEAR(qRed(grabWindow().pixel(probe)), 128, 2);

    send("Anything Brightness 0");
    sync();
    EXPECT_EQ(qRed(grabWindow().pixel(probe)), 0);

    struct Case {
        const char* line;
        int position;
    };
    for (const Case c : {Case{"Client Brightness 300", 255},
                         {"Client Brightness 10", 10},
                         {"Client Brightness abc", 255},
                         {"Client Brightness -4", 0}}) {
        send(c.line);
        sync();
        EXPECT_EQ(control->BrightnessTB->value(), c.position) << c.line;
    }
    send("Client Brightness 255");
    sync();
    EXPECT_FALSE(control->Brightness()->isVisible());
    EXPECT_EQ(qRed(grabWindow().pixel(probe)), 255);
    EXPECT_TRUE(memo().contains("Client Brightness 128")); // no result text

    // Without "Enable Brightness" the line goes to the interpreter.
    control->EnableBrightnessCB->setChecked(false);
    send("Client Brightness 20");
    sync();
    EXPECT_EQ(control->BrightnessTB->value(), 255);
    EXPECT_TRUE(memo().contains("Wrong Client Command: Client Brightness 20"));
}

TEST_F(ClientTest, EvaluateUncheckedOnlyLogs) {
    control->ProtMessages->setChecked(true);
    control->Evaluate->setChecked(false);
    send("Label 1 Text nothing");
    ASSERT_TRUE(waitFor([&] { return memo().contains("Label 1 Text nothing"); }));
    EXPECT_EQ(caption(1), "Label1");
    control->Evaluate->setChecked(true);
    sync();
}

TEST_F(ClientTest, BadDatagramsKeepTheClientRunning) {
    control->ProtMessages->setChecked(true);
    QByteArray huge("Label 5 Text ");
    huge += QByteArray(65507 - huge.size(), 'x');
    QByteArray breaks;
    for (int i = 0; i < 2000; ++i)
        breaks += (i % 4 == 0) ? "\r\n" : (i % 4 == 1 ? "\n\r" : (i % 4 == 2 ? "\r" : "\n"));
    // The empty one last: the log keeps its last lines only, and the
    // datagram of 65,507 line breaks is as many lines.
    const std::vector<QByteArray> bad = {
        QByteArray("Label 6 Text \xff\xfe\xc3", 16), // not UTF-8
        huge,
        breaks,
        QByteArray("\r\n\r\n\r\n"),
        QByteArray("Label 7 Text a\0b", 16), // a NUL inside
        QByteArray(65507, '\n'),
        QByteArray(65507, ' '),
        QByteArray(), // empty
    };
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& d : bad)
        send(d);
    sync(60000); // slow builds take a while for a 65,507-character label
    std::printf("bad datagrams handled in %lld ms\n", static_cast<long long>(clock.elapsed()));
    EXPECT_EQ(caption(5).size(), 65507 - 13);
    EXPECT_EQ(caption(6), QString("\uFFFD\uFFFD\uFFFD"));
    EXPECT_TRUE(caption(7).startsWith("a"));
    EXPECT_TRUE(memo().contains("Command Error: Unknown Object: ")); // the empty datagram
    ASSERT_TRUE(sendAndWait("Label 8 Text still here", 8, "still here"));
}

TEST_F(ClientTest, BurstArrivesInOrder) {
    control->ProtMessages->setChecked(true);
    constexpr int count = 2000;
    QList<QByteArray> burst;
    for (int i = 0; i < count; ++i)
        burst << QByteArray("Label 9 Text ") + QByteArray::number(i);
    sendWhileStalled(burst);
    sync();
    EXPECT_EQ(caption(9), QString::number(count - 1));
    QStringList lines = memo();
    lines.removeIf([](const QString& l) { return !l.startsWith("Label 9 Text "); });
    ASSERT_EQ(lines.size(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(lines[i], "Label 9 Text " + QString::number(i));
}

// The GUI thread stalls (here: the test itself) while a burst arrives: the
// label ends on the last value. With a small queue, what it could not hold
// is reported in the log, also while the log is disabled.
TEST_F(ClientTest, BurstDuringAStall) {
    constexpr int count = 5000;
    QList<QByteArray> burst;
    for (int i = 0; i < count; ++i)
        burst << "Label 9 Text N" + QByteArray::number(i);
    sendWhileStalled(burst);
    sync();
    EXPECT_EQ(caption(9), "N" + QString::number(count - 1));
    EXPECT_FALSE(memo().join('\n').contains("dropped")) << memo().join('\n').toStdString();

    control->UDPServer->setQueueLimits({50, 1 << 20});
    ASSERT_TRUE(control->UDPServer->bind(0));
    port = control->boundPort();
    burst.clear();
    for (int i = 0; i < 500; ++i)
        burst << "Label 9 Text M" + QByteArray::number(i);
    sendWhileStalled(burst);
    ASSERT_TRUE(waitFor([&] { return memo().join('\n').contains("dropped"); }));
    EXPECT_TRUE(memo().contains("450 received UDP datagrams dropped: the command queue is full"))
        << memo().join('\n').toStdString();
    EXPECT_EQ(caption(9), "M49");
    sync();
}

TEST_F(ClientTest, CurrentFolderIsTheWorkDirectory) {
    QDir::setCurrent(QDir::tempPath());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(workDir + "/logo.png"));
    control->ProtMessages->setChecked(true);
    send("Image 2 File logo.png");
    sync();
    EXPECT_EQ(QDir::currentPath() + "/", control->WorkDir);
    // Found and loaded relative to the work directory: no result text.
    EXPECT_TRUE(memo().contains("Image 2 File logo.png")) << memo().join('|').toStdString();
    const QString notFound = display::TEvaluation::GetResultText(15) + ": ";
    send("Image 2 File nologo.png");
    sync();
    EXPECT_TRUE(memo().contains(notFound + "Image 2 File nologo.png")) << memo().join('|').toStdString();
}

TEST_F(ClientTest, ExceptionDropsTheRestOfTheDatagram) {
    // "Video Play" without a video file raises in the interpreter.
    ASSERT_FALSE(control->MessageMemo->isEnabled());
    send("Label 1 Text a\r\nVideo Play\r\nLabel 2 Text b");
    sync();
    EXPECT_EQ(caption(1), "a");
    EXPECT_EQ(caption(2), "Label2");
    EXPECT_EQ(memo(), QStringList{"Exception at Evaluate"}); // also while the log is disabled
    control->ProtMessages->setChecked(true);
    send("Client Foo\r\nVideo Play\r\nLabel 2 Text b");
    sync();
    EXPECT_EQ(caption(2), "Label2");
    const QStringList lines = memo();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"Exception at Evaluate", "Wrong Client Command: Client Foo", "Video Play",
                                            "Label 2 Text b"}));
    // The script editor goes on after a failing line.
    control->Script->setPlainText("Video Play\nLabel 3 Text c");
    control->SendScipt->click();
    EXPECT_EQ(caption(3), "c");
    EXPECT_TRUE(memo().contains("Could not process CommandVideo Play"));
}

TEST_F(ClientTest, StandbyAndDeactivation) {
    // No system bus here: the timer's handler asks and gets nothing, quietly.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test-bus");
    control->StandbyTimerTimer(control->StandbyTimer);
    EXPECT_TRUE(recorder->messages.empty());
    // With "Always on top" a minimised display window comes back and the panel goes down.
    control->RestoreControl1->trigger();
    window()->setWindowState(Qt::WindowMinimized);
    control->ApplicationDeactivate(qApp);
    EXPECT_FALSE(window()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(control->windowState() & Qt::WindowMinimized);
    control->AlwaysOnTop->setChecked(false);
    window()->setWindowState(Qt::WindowMinimized);
    control->ApplicationDeactivate(qApp);
    EXPECT_TRUE(window()->windowState() & Qt::WindowMinimized);
}
