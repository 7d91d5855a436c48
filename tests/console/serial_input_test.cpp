// The main form's serial port on a pseudo-terminal mapped as a COM port:
// the port box lists it, the multisport mode opens it, frames written to the
// other side reach the packet code and the Debug tab, and the stored port
// follows the operator's choices only, and each mode puts back its own.
#include "console/core/settings_table.h"
#include "console/inputs/mbx_frames.h"
#include "console/inputs/serial_port_device.h"
#include "console/inputs/serial_port_selection.h"
#include "console/radio_group.h"
#include "tests/console/console_fixture.h"
#include "tests/support/pty_pair.h"
#include "tests/support/time_bounds.h"

#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace vistrel::test {

namespace {

const QString kPortsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports");

class SerialInput : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(pty.isOpen());
        seed(kPortsKey, "COM7", pty.slavePath());
        seed(kSettingsKey, "Display Mode", 0);
        seed(kSettingsKey, "Com Port", 7);
        seed(kSettingsKey, "Baud", 3);
        seed(kSettingsKey, "Show Debug", 1);
        serialPort = [] { return std::make_unique<console::SerialPortDevice>(); };
    }
    console::TWComThread& port() {
        return static_cast<console::SerialPortDevice&>(*run().WComThread).port();
    }
    int itemOf(const QString& text) { return form->KWTCB->findText(text, Qt::MatchExactly); }

    PtyPair pty;
    MessageRecorder boxes;
};

TEST_F(SerialInput, TheMultisportModeOpensItsPortAndFramesReachThePackets) {
    start();
    ASSERT_TRUE(form->MBXModeRB->isChecked());
    EXPECT_EQ(form->KWTCB->currentText(), "COM7");
    EXPECT_EQ(form->KWTCB->itemData(form->KWTCB->currentIndex(), Qt::ToolTipRole).toString(), pty.slavePath());
    EXPECT_EQ(form->KWTCB->itemText(0), "None");
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(port().Baud(), 19200);

    // A brightness step of 5 of 9 moves the track bar to 141; the Debug tab
    // shows the packet.
    const QString caption = form->findChild<QLabel*>("Packet22L")->text();
    ASSERT_TRUE(pty.write(console::mbx::brightnessPacket(5)));
    EXPECT_TRUE(pumpUntil([&] { return form->BrightnessTB->value() == 141; })) << form->BrightnessTB->value();
    EXPECT_NE(form->findChild<QLabel*>("Packet22L")->text(), caption);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(SerialInput, AnotherModeTakesNoMultisportFrames) {
    seed(kSettingsKey, "Display Mode", 4);
    start();
    EXPECT_FALSE(port().ok());
    const int before = form->BrightnessTB->value();
    // The operator switches to the multisport console and back.
    form->MBXModeRB->setChecked(true);
    ASSERT_TRUE(port().ok());
    form->DisplayDLLRB->setChecked(true);
    EXPECT_FALSE(port().ok());
    ASSERT_TRUE(pty.write(console::mbx::brightnessPacket(9)));
    pumpFor(150);
    EXPECT_EQ(form->BrightnessTB->value(), before);
}

TEST_F(SerialInput, StoredPortsFollowTheOperatorOnly) {
    // The stored port is not there (an adapter unplugged): "None" shows,
    // the operator's port stays stored for when it is back.
    seed(kSettingsKey, "Com Port", 9);
    start();
    EXPECT_EQ(form->KWTCB->currentIndex(), 0);
    EXPECT_FALSE(port().ok());
    form->FormClose(form.get());
    EXPECT_EQ(storedInt(kSettingsKey, "Com Port"), 9);

    // The operator's choices are stored: a port that opens, and "None".
    start();
    form->KWTCB->setCurrentIndex(itemOf("COM7"));
    form->KWTCBChange(form->KWTCB);
    EXPECT_TRUE(port().ok());
    EXPECT_EQ(storedInt(kSettingsKey, "Com Port"), 7);
    form->KWTBD->setCurrentIndex(1);
    form->KWTBDChange(form->KWTBD);
    EXPECT_EQ(port().Baud(), 4800);
    EXPECT_EQ(storedInt(kSettingsKey, "Baud"), 1);
    form->KWTCB->setCurrentIndex(0);
    form->KWTCBChange(form->KWTCB);
    EXPECT_FALSE(port().ok());
    EXPECT_EQ(storedInt(kSettingsKey, "Com Port"), 0);
}

TEST_F(SerialInput, APortLostWhileOpenShowsNoneAndKeepsTheStoredPort) {
    start();
    ASSERT_TRUE(port().ok());
    pty.closeMaster();
    ASSERT_TRUE(pumpUntil([&] { return !port().ok(); }, vistrel::test::HangMs));
    EXPECT_EQ(form->KWTCB->currentIndex(), 0);
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(storedInt(kSettingsKey, "Com Port"), 7);
}

TEST_F(SerialInput, TheLanguageReloadsRunOnAFreshPortObject) {
    start();
    ASSERT_TRUE(port().ok());
    // Closing frees the port and the inputs; the creation runs again.
    form->FormClose(form.get());
    EXPECT_EQ(form->inputs(), nullptr);
    form->FormCreate(form->LoadLanguageB);
    ASSERT_NE(form->inputs(), nullptr);
    ASSERT_TRUE(port().ok());
    ASSERT_TRUE(pty.write(console::mbx::brightnessPacket(2)));
    EXPECT_TRUE(pumpUntil([&] { return form->BrightnessTB->value() == 56; }));
}

} // namespace

// Each mode puts back its own stored port and speed, a missing value with
// the mode's default (which is then stored).
TEST_F(SerialInput, EachModePutsBackItsOwnPortAndSpeed) {
    const QString bosch = console::settingsKeyPath(console::SettingsKey::Bosch);
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    seed(bosch, "BOSCH Com Port", 7);
    seed(bosch, "BOSCH Baud", 1);
    start();
    form->BoschRB->setChecked(true);
    EXPECT_EQ(form->KWTCB->currentText(), "COM7");
    EXPECT_EQ(form->KWTBD->currentIndex(), 1);
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(port().Baud(), 4800);
    // ZRQ has nothing stored: COM3, which is not there, and 2400.
    form->ZRQModeRB->setChecked(true);
    EXPECT_EQ(form->KWTCB->currentIndex(), 0);
    EXPECT_EQ(form->KWTBD->currentIndex(), 0);
    EXPECT_FALSE(port().ok());
    EXPECT_EQ(storedInt(zrq, "ZRQ Com Port"), 3);
    EXPECT_EQ(storedInt(zrq, "ZRQ Baud"), 0);
    form->MBXModeRB->setChecked(true);
    EXPECT_EQ(form->KWTCB->currentText(), "COM7");
    EXPECT_EQ(port().Baud(), 19200);
}

// The Bosch mode at start: its port at its default speed, its project, and
// the feed's lines on their labels; a half line from before the mode was
// chosen again is gone.
TEST_F(SerialInput, TheBoschModeShowsTheFeedLines) {
    const QString bosch = console::settingsKeyPath(console::SettingsKey::Bosch);
    seed(kSettingsKey, "Display Mode", 3);
    seed(kSettingsKey, "Send only changed Text", 0);
    seed(bosch, "BOSCH Com Port", 7);
    writeFile("s.txt", {"Label 0 Settings 0 0 0 0"});
    writeFile("Varudaruro/176x96 bw/Runvex.dcp", projectLines({"s.txt"}));
    start();
    ASSERT_TRUE(form->BoschRB->isChecked());
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(port().Baud(), 9600);
    EXPECT_TRUE(sent().contains("Client File s.txt"));

    const QByteArray line("\x1b 2 12 M\x9aLLER ANNA           1:05.2\r");
    ASSERT_TRUE(pty.write(line.left(20)));
    pumpFor(50);
    form->MBXModeRB->setChecked(true);
    form->BoschRB->setChecked(true);
    ASSERT_TRUE(port().ok());
    sent();
    // Without its ESC: read from an empty buffer.
    ASSERT_TRUE(pty.write(line.mid(1)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.texts().size() >= 3; }));
    EXPECT_EQ(sent(), (QStringList{"Label 4 Text  12", "Label 5 Text MÜLLER ANNA       ", "Label 6 Text    1:05.2"}));
    EXPECT_TRUE(boxes.messages.empty());

    // The multisport mode while running: feed lines give nothing, its
    // frames reach the packets.
    form->MBXModeRB->setChecked(true);
    ASSERT_TRUE(port().ok());
    sent();
    ASSERT_TRUE(pty.write(line + console::mbx::brightnessPacket(5)));
    EXPECT_TRUE(pumpUntil([&] { return form->BrightnessTB->value() == 141; })) << form->BrightnessTB->value();
    for (const QString& command : sent())
        EXPECT_FALSE(command.startsWith("Label ")) << command.toStdString();
}


// Each mode's speed is stored under its own key; the network-display mode
// has no values and stores nothing, so the Bosch mode's stay.
TEST_F(SerialInput, EachModeStoresItsSpeedUnderItsOwnKey) {
    using console::SettingsKey;
    const QString bosch = console::settingsKeyPath(SettingsKey::Bosch);
    seed(bosch, "BOSCH Com Port", 7);
    seed(bosch, "BOSCH Baud", 1);
    start();
    form->DisplayDLLRB->setChecked(true);
    form->KWTBD->setCurrentIndex(0);
    form->KWTBDChange(form->KWTBD);
    form->KWTCB->setCurrentIndex(0);
    form->KWTCBChange(form->KWTCB);
    EXPECT_EQ(storedInt(bosch, "BOSCH Baud"), 1);
    EXPECT_EQ(storedInt(bosch, "BOSCH Com Port"), 7);
    EXPECT_EQ(storedInt(kSettingsKey, "Baud"), 3);

    struct Case {
        QRadioButton* console::TForm1::*button;
        SettingsKey key;
        const char* baud;
        int index;
    };
    const Case cases[] = {
        {&console::TForm1::MasterModeRB, SettingsKey::Master, "Master Baud", 3},
        {&console::TForm1::ZRQModeRB, SettingsKey::Zrq, "ZRQ Baud", 1},
        {&console::TForm1::BoschRB, SettingsKey::Bosch, "BOSCH Baud", 2},
        {&console::TForm1::MBXModeRB, SettingsKey::Settings, "Baud", 0},
    };
    for (const Case& c : cases) {
        (form.get()->*c.button)->setChecked(true);
        form->KWTBD->setCurrentIndex(c.index);
        form->KWTBDChange(form->KWTBD);
        EXPECT_EQ(port().Baud(), console::baudOfIndex(c.index)) << c.baud;
        EXPECT_EQ(storedInt(console::settingsKeyPath(c.key), c.baud), c.index) << c.baud;
    }
}

// An adapter that is not plugged in when its mode is chosen: "None" shows,
// the port closes, and the mode's stored number stays for when it is back
// (never the previous mode's port).
TEST_F(SerialInput, AModesPortThatIsNotThereKeepsItsStoredNumber) {
    using console::SettingsKey;
    struct Case {
        QRadioButton* console::TForm1::*button;
        SettingsKey key;
        const char* name;
    };
    const Case cases[] = {
        {&console::TForm1::MasterModeRB, SettingsKey::Master, "Master Com Port"},
        {&console::TForm1::ZRQModeRB, SettingsKey::Zrq, "ZRQ Com Port"},
        {&console::TForm1::BoschRB, SettingsKey::Bosch, "BOSCH Com Port"},
    };
    // A number that names no device of any machine (ttyACM185).
    constexpr int kAbsentPort = 250;
    for (const Case& c : cases)
        seed(console::settingsKeyPath(c.key), c.name, kAbsentPort);
    start();
    for (const Case& c : cases) {
        ASSERT_TRUE(port().ok()) << c.name;
        (form.get()->*c.button)->setChecked(true);
        EXPECT_EQ(form->KWTCB->currentIndex(), 0) << c.name;
        EXPECT_FALSE(port().ok()) << c.name;
        EXPECT_EQ(storedInt(console::settingsKeyPath(c.key), c.name), kAbsentPort) << c.name;
        form->MBXModeRB->setChecked(true);
    }
    form->FormClose(form.get());
    for (const Case& c : cases)
        EXPECT_EQ(storedInt(console::settingsKeyPath(c.key), c.name), kAbsentPort) << c.name;
    EXPECT_EQ(storedInt(kSettingsKey, "Com Port"), 7);
}

// The stored mode is restored at start with its receiver, and the
// multisport options are usable in the multisport mode only; the mode
// checked at closing is stored.
TEST_F(SerialInput, EachStoredModeIsRestoredAtStartAndTheCheckedOneStoredAtClose) {
    using Receiver = console::SerialPortObject::Receiver;
    struct Case {
        int stored;
        QRadioButton* console::TForm1::*button;
        Receiver receiver;
        QRadioButton* console::TForm1::*next;
        int nextStored;
    };
    const Case cases[] = {
        {0, &console::TForm1::MBXModeRB, Receiver::Mbx, &console::TForm1::ZRQModeRB, 2},
        {1, &console::TForm1::MasterModeRB, Receiver::Master, &console::TForm1::BoschRB, 3},
        {2, &console::TForm1::ZRQModeRB, Receiver::Zrq, &console::TForm1::DisplayDLLRB, 4},
        {3, &console::TForm1::BoschRB, Receiver::Bosch, &console::TForm1::MBXModeRB, 0},
        {4, &console::TForm1::DisplayDLLRB, Receiver::None, &console::TForm1::MasterModeRB, 1},
        // No mode: the button checked as designed, but no receiver, no port
        // and no records.
        {7, &console::TForm1::MBXModeRB, Receiver::None, &console::TForm1::BoschRB, 3},
    };
    for (const Case& c : cases) {
        seed(kSettingsKey, "Display Mode", c.stored);
        start();
        EXPECT_TRUE((form.get()->*c.button)->isChecked()) << c.stored;
        EXPECT_EQ(run().WComThread->receiver(), c.receiver) << c.stored;
        EXPECT_EQ(bool(run().onUDPRead), c.stored == 4) << c.stored;
        EXPECT_EQ(form->KWTCB->isEnabled(), c.stored != 4) << c.stored;
        EXPECT_EQ(form->KWTBD->isEnabled(), c.stored != 4) << c.stored;
        // (The other serial modes' default ports are the machine's.)
        if (c.stored == 0 || c.stored == 4 || c.stored == 7) {
            EXPECT_EQ(port().ok(), c.stored == 0) << c.stored;
        }
        const bool multisport = c.stored == 0 || c.stored == 7;
        for (const char* name : {"TimeoutInPlayTimeCB", "PersonalFoulsPCCB", "MaxPersonalFoulsE", "TimeoutWaterpoloCB",
                                 "MaxTeamFoulsE", "ControlTeamAndPlayerNamesPCOnlyCB", "Basketball2022CB",
                                 "BeepOnTimeout0CB"}) {
            const QWidget* option = form->findChild<QWidget*>(name);
            ASSERT_NE(option, nullptr) << name;
            EXPECT_EQ(option->isEnabled(), multisport) << c.stored << " " << name;
        }
        (form.get()->*c.next)->setChecked(true);
        form->FormClose(form.get());
        EXPECT_EQ(storedInt(kSettingsKey, "Display Mode"), c.nextStored) << c.stored;
    }
}


// The ZRQ mode shows its stored orientation; the operator's choice is
// stored under the ZRQ key and shown when the mode comes back. With
// "Personal Fouls in PC" unchecked the multisport mode leaves the foul
// automation options as the other mode left them.
TEST_F(SerialInput, TheZrqOrientationIsStoredAndRestoredWithItsMode) {
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    seed(zrq, "ZRQ Orientation", 1);
    seed(kSettingsKey, "Display Mode", 2);
    start();
    EXPECT_EQ(form->ZRQOrientationGB->itemIndex(), 1);
    EXPECT_FALSE(form->ZRQOrientationGB->isHidden());
    form->ZRQOrientationGB->setItemIndex(0);
    EXPECT_EQ(storedInt(zrq, "ZRQ Orientation"), 0);
    form->MBXModeRB->setChecked(true);
    EXPECT_TRUE(form->ZRQOrientationGB->isHidden());
    EXPECT_FALSE(form->findChild<QWidget*>("PersonalFoulsPCCB")->property("checked").toBool());
    for (const char* name : {"DeleteFoulAutomatic", "Delete4minFoulAutomatic", "DeleteFoulOnGoal", "Display20secFoul",
                             "ClearTeamFoulsOnPeriodeChangeCB"})
        EXPECT_FALSE(form->findChild<QWidget*>(name)->isEnabled()) << name;
    seed(zrq, "ZRQ Orientation", 1);
    form->ZRQModeRB->setChecked(true);
    EXPECT_EQ(form->ZRQOrientationGB->itemIndex(), 1);
}

} // namespace vistrel::test
