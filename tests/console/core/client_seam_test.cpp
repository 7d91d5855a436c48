// The console's display commands as the display client executes them: each
// builder of the console drives the client's interpreter, and the display
// must show what the console meant.
#include "console/core/client_adjustment.h"
#include "console/core/console_paths.h"
#include "console/core/design_sequencer.h"
#include "console/core/insert_picture.h"
#include "console/core/label_command.h"
#include "console/inputs/label_update.h"
#include "platform/text_file.h"
#include "platform/timer.h"
#include "qstring_print.h"
#include "datagram_recorder.h"
#include "recording_host.h"
#include "tests/display/evaluation_fixture.h"

#include <QImage>
#include <QTemporaryDir>

using namespace vistrel::console;
namespace platform = vistrel::platform;

namespace {

class ClientSeam : public vistrel::test::EvaluationTest {
protected:
    // The client runs every command with its work directory as the current
    // folder; the console's work directory is the same folder.
    void runAll(const QStringList& commands) {
        for (const QString& c : commands)
            EXPECT_EQ(run(c), 0) << c.toStdString();
    }
    QString consoleWorkDir() const { return workDir.path() + "/"; }
};

} // namespace

TEST_F(ClientSeam, LabelTextsArriveWhole) {
    const QStringList values = {"",      " ",         "Home Team", "12 ",  "  7",      "G\u00e4ste 2:1",
                                "\u20ac 5", "Text Text", "a  b",      "x\ty", "\U0001F600", "Label 3 Text"};
    for (const QString& v : values) {
        EXPECT_EQ(run(labelText(3, v)), 0);
        EXPECT_EQ(label(3)->caption(), v) << v.toStdString();
    }
    // The packet interpreters' own way of building the same command.
    DesignBindings bindings;
    QStringList sent;
    const LabelUpdate update(bindings, [&](const QString& c) { sent << c; });
    update.text(5, " 9 ");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(run(sent.front()), 0);
    EXPECT_EQ(label(5)->caption(), " 9 ");
}

TEST_F(ClientSeam, FontColoursArriveAsTheSameColour) {
    for (const int colour : {0, 255, 65535, 16777215, int(0xFF00000F), int(0xFF000008)}) {
        EXPECT_EQ(run(labelCommand(3, u"FontColor", QString::number(colour))), 0);
        EXPECT_EQ(label(3)->font().color, colour);
    }
}

TEST_F(ClientSeam, TestPictureIsUnderstood) {
    ClientGeometry g;
    g.Left = 0;
    g.Top = 0;
    g.Width = 300;
    g.Height = 100;
    runAll(testPictureCommands(g));
    EXPECT_TRUE(model->Shapes[1]->visible());
    EXPECT_EQ(model->Shapes[1]->left(), 37);
}

TEST_F(ClientSeam, InsertedGraphicIsFoundByTheClient) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = path("pics/logo.PNG");
    QDir().mkpath(path("pics"));
    ASSERT_TRUE(picture.save(source, "PNG"));

    struct Host : InsertHost {
        QStringList sent;
        void send(const QString& c) override { sent << c; }
        int showMessageBox(const QString&, const QString&, unsigned) override { return 1; }
    } host;
    platform::Timer timer;
    InsertPicture insert(host, timer);
    insert.WorkDir = consoleWorkDir();
    ASSERT_TRUE(insert.LoadInsertBClick(source));
    insert.InsertHideBClick();
    runAll(host.sent);
    EXPECT_TRUE(model->Images[24]->visible());
    EXPECT_EQ(model->Images[24]->width(), 300);
    EXPECT_EQ(model->Images[24]->height(), 100);
    EXPECT_FALSE(model->Images[24]->picture().isNull());
}

// The display PCs hold the same files under their own work directories: a
// design or picture goes to them relative to the work directory, also when
// its name holds a colon (a file name on this system, not a drive).
TEST_F(ClientSeam, FilesGoRelativeToTheWorkDirectory) {
    QTemporaryDir console;
    ASSERT_TRUE(console.isValid());
    const QString consoleDir = console.path() + "/";
    for (const QString& name : {QStringLiteral("Designs/Final 12:00.txt"), QStringLiteral("Designs/Score.txt")}) {
        QDir().mkpath(consoleDir + "Designs");
        platform::writeLines(consoleDir + name, {"Label 3 Text console"}, platform::TextEncoding::Utf8Bom);
        QDir().mkpath(path("Designs"));
        platform::writeLines(path(name), {"Label 3 Text display"}, platform::TextEncoding::Utf8Bom);

        ProjectState project;
        DesignBindings bindings;
        LabelValueCache cache;
        FoulColours colours;
        vistrel::test::RecordingActivationHost host;
        DesignSequencer sequencer(project, bindings, cache, colours, host);
        sequencer.WorkDir = consoleDir;
        project.DesignTable[0] = {consoleDir + name, 0, 0, 0, 0};
        sequencer.ActivateDesign(0);
        ASSERT_EQ(host.sent.size(), 1);
        EXPECT_EQ(host.sent.front(), "Client File " + name);
        EXPECT_EQ(run(host.sent.front()), 0);
        EXPECT_EQ(label(3)->caption(), "display") << name.toStdString();
        run("Label 3 Text");
    }
    const QStringList cases[] = {
        // path, work directory, what the clients get
        {"/srv/vistrel/pics/half:time.png", "/srv/vistrel/", "pics/half:time.png"},
        {"/srv/pics/a:b.png", "/srv/vistrel/", "../pics/a:b.png"},
        {"/srv/vistrel/pics/logo.png", "/srv/vistrel/", "pics/logo.png"},
        {"C:\\pics\\logo.png", "/srv/vistrel/", "C:\\pics\\logo.png"},
    };
    for (const QStringList& c : cases)
        EXPECT_EQ(relativeToWorkDir(c[0], c[1]), c[2]) << c[0].toStdString();
    // A name kept relative in a project finds its file again.
    EXPECT_EQ(expandPath("Designs/Final 12:00.txt", consoleDir), consoleDir + "Designs/Final 12:00.txt");
    EXPECT_EQ(expandPath("c:\\Designs\\a.txt", consoleDir), "c:\\Designs\\a.txt");
}

namespace {

// A console whose commands reach this client through the sender and its
// change cache, as datagrams do.
class SenderSeam : public ClientSeam {
protected:
    void SetUp() override {
        ClientSeam::SetUp();
        s.sender.currentDirectory = [this] { return consoleWorkDir(); };
        host.forward = [this](const QString& c) { s.sender.SendDisplayCommand(c); };
        sequencer.WorkDir = consoleWorkDir();
    }
    void send(const QString& command) { s.sender.SendDisplayCommand(command); }
    // Runs on the client what reached it so far.
    void deliver() { runAll(s.take()); }
    void activate(const QStringList& design) {
        QDir().mkpath(path("Designs"));
        platform::writeLines(path("Designs/Board.txt"), design, platform::TextEncoding::Utf8Bom);
        project.DesignTable[0] = {path("Designs/Board.txt"), 0, 0, 0, 0};
        sequencer.ActivateDesign(0);
        deliver();
    }

    vistrel::test::LoopbackSender s;
    ProjectState project;
    DesignBindings bindings;
    FoulColours colours;
    vistrel::test::RecordingActivationHost host;
    DesignSequencer sequencer{project, bindings, s.cache, colours, host};
};

} // namespace

TEST_F(SenderSeam, ALabelHiddenAtActivationIsShownAgain) {
    activate({"Client Clear", "Label 7 Text  ", "Label 7 Settings 0 96 0 0", "Label 7 Visible 1"});
    ASSERT_FALSE(label(7)->visible());
    // A new heat of the network display shows the reaction-time labels.
    send("Label 7 Visible 1");
    deliver();
    EXPECT_TRUE(label(7)->visible());
}

TEST_F(SenderSeam, TextsSurviveTheDatagram) {
    const QStringList values = {"G\u00e4ste", "\U0001F600 1:0", "  7 ", "a\tb", "", " "};
    for (const QString& v : values) {
        send(labelText(4, v));
        deliver();
        EXPECT_EQ(label(4)->caption(), v) << v.toStdString();
    }
}

// The clients reset every label's caption to "LabelN" at start and at
// "Client Clear"; the first text of a label is sent whatever it holds, so
// an empty one (a player without a name) leaves the label empty.
TEST_F(SenderSeam, AnEmptyFirstTextEmptiesTheLabel) {
    // Right after start: nothing sent to label 5 yet.
    send(labelText(5, u""));
    deliver();
    EXPECT_EQ(label(5)->caption(), "");
    // A design that clears the display and gives label 5 no text.
    activate({"Client Clear", "Label 5 Settings 0 4 1 1", "Label 5 Visible 1"});
    ASSERT_EQ(label(5)->caption(), "Label5");
    send(labelText(5, u""));
    deliver();
    EXPECT_EQ(label(5)->caption(), "");
    // "Client Clear" sent on its own, then the empty name again.
    send("Client Clear");
    send(labelText(5, u""));
    deliver();
    EXPECT_EQ(label(5)->caption(), "");
    // A value the clients show already is still dropped.
    send(labelText(5, u""));
    EXPECT_EQ(s.take(), QStringList());
}
