// The Master swimming input in the main form: result lines written to a
// pseudo-terminal mapped as a COM port reach the Serial tab's grid and the
// display labels; the free texts and lane names are stored under the key of
// the mode that is checked; a language file's texts never become the
// operator's.
#include "console/core/settings_table.h"
#include "console/form_inputs.h"
#include "console/inputs/serial_port_device.h"
#include "tests/console/console_fixture.h"
#include "tests/console/console_language.h"
#include "tests/support/pty_pair.h"

#include "console/radio_group.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vistrel::test {

namespace {

const QString kMasterPortsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports");
const QString kMasterKey = console::settingsKeyPath(console::SettingsKey::Master);
const QString kZrqKey = console::settingsKeyPath(console::SettingsKey::Zrq);

class MasterForm : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        seed(kSettingsKey, "Display Mode", 1);
        seed(kSettingsKey, "Send only changed Text", 0);
    }
    void usePty() {
        ASSERT_TRUE(pty.isOpen());
        seed(kMasterPortsKey, "COM7", pty.slavePath());
        seed(kMasterKey, "Master Com Port", 7);
        seed(kMasterKey, "Master Baud", 3);
        serialPort = [] { return std::make_unique<console::SerialPortDevice>(); };
    }
    console::TWComThread& port() { return static_cast<console::SerialPortDevice&>(*run().WComThread).port(); }
    // The commands sent until `last` arrives (bounded wait).
    QStringList sentUntil(const QString& last) {
        QStringList got;
        EXPECT_TRUE(pumpUntil([&] {
            got << recorder.texts();
            recorder.clear();
            return got.contains(last);
        })) << got.join(u'|').toStdString();
        return got;
    }

    PtyPair pty;
};

TEST_F(MasterForm, LinesOnThePortReachTheGridAndTheLabels) {
    usePty();
    start();
    ASSERT_TRUE(form->MasterModeRB->isChecked());
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(port().Baud(), 19200);
    // Entering the mode sends the two free texts with their defaults.
    const QStringList entry = sent();
    EXPECT_TRUE(entry.contains("Label 0 Text Competition 1")) << entry.join(u'|').toStdString();
    EXPECT_TRUE(entry.contains("Label 1 Text Run 1"));

    ASSERT_TRUE(pty.write(QByteArray("B2 4         1:02.34\r")));
    EXPECT_EQ(
        sentUntil("Label 9 Text  1:02.34"),
        QStringList({"Label 6 Text 2", "Label 7 Text 4", "Label 8 Text Name on Lane 4", "Label 9 Text  1:02.34"}));
    EXPECT_EQ(form->RankCL[4]->text(), "2");
    EXPECT_EQ(form->TimeCL[4]->text(), " 1:02.34");
    EXPECT_EQ(form->MasterTimeL->text(), "??:??.??");

    // A running time, a bad line, a line split over two writes, a reset.
    ASSERT_TRUE(pty.write(QByteArray("A1 1          1:02.3\rB2 4  {      1:02.34\rC3 ")));
    ASSERT_TRUE(pty.write(QByteArray("5         1:03.00\r")));
    EXPECT_EQ(
        sentUntil("Label 13 Text  1:03.00"),
        QStringList({"Label 2 Text 1", "Label 3 Text 1", "Label 4 Text Name on Lane 1", "Label 5 Text   1:02.3",
                     "Label 10 Text 3", "Label 11 Text 5", "Label 12 Text Name on Lane 5", "Label 13 Text  1:03.00"}));
    EXPECT_EQ(form->MasterTimeL->text(), "  1:02.3");
    EXPECT_EQ(form->RankCL[5]->text(), "3");
    ASSERT_TRUE(pty.write("A1 1" + QByteArray(12, ' ') + "0.00\r"));
    sentUntil("Label 5 Text     0.00");
    for (int lane = 1; lane <= 8; ++lane)
        EXPECT_EQ(form->TimeCL[lane]->text(), "??:??.??") << lane;
}

TEST_F(MasterForm, SelectingTheModeDropsAHalfLine) {
    usePty();
    start();
    ASSERT_TRUE(port().ok());
    sent();
    ASSERT_TRUE(pty.write(QByteArray("B2 4     ")));
    ASSERT_TRUE(pumpUntil([&] { return form->inputs()->master->MasterLineCount() == 9; }));
    form->MasterModeRBClick(form->MasterModeRB);
    EXPECT_EQ(form->inputs()->master->MasterLineCount(), 0);
    sent();
    // The rest of that line is too short to be one.
    ASSERT_TRUE(pty.write(QByteArray("    1:02.34\rC3 5         1:03.00\r")));
    EXPECT_EQ(
        sentUntil("Label 13 Text  1:03.00"),
        QStringList({"Label 10 Text 3", "Label 11 Text 5", "Label 12 Text Name on Lane 5", "Label 13 Text  1:03.00"}));
}

TEST_F(MasterForm, AnotherModeTakesNoMasterLines) {
    usePty();
    seed(kSettingsKey, "Display Mode", 0);
    seed(kSettingsKey, "Com Port", 7);
    start();
    ASSERT_TRUE(port().ok());
    sent();
    ASSERT_TRUE(pty.write(QByteArray("B2 4         1:02.34\r")));
    pumpFor(150);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(form->RankCL[4]->text(), "?");
}

// Each serial mode opens its port once at start: a second open would drop
// what the device sent in between (and restart the assembler's line).
TEST_F(MasterForm, EachSerialModeOpensItsPortOnceAtStart) {
    usePty();
    struct Case {
        int mode;
        console::SettingsKey key;
        const char* portValue;
    };
    const Case cases[] = {{0, console::SettingsKey::Settings, "Com Port"},
                          {1, console::SettingsKey::Master, "Master Com Port"},
                          {2, console::SettingsKey::Zrq, "ZRQ Com Port"},
                          {3, console::SettingsKey::Bosch, "BOSCH Com Port"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        seed(kSettingsKey, "Display Mode", c.mode);
        seed(console::settingsKeyPath(c.key), c.portValue, 7);
        start();
        ASSERT_TRUE(port().ok());
        EXPECT_EQ(port().openCount(), 1);
        form.reset();
    }
}

TEST_F(MasterForm, TextsAndLaneNamesAreStoredUnderTheCheckedModesKey) {
    start();
    sent();
    struct Case {
        const char* name;
        QRadioButton* console::TForm1::*mode;
        int orientation;
        QLineEdit* console::TForm1::*edit;
        const char* key;
        const char* valueName;
        QStringList commands;
    };
    using F = console::TForm1;
    const Case cases[] = {
        {"Master free text", &F::MasterModeRB, 0, &F::MasterText1E, "MASTER", "Text 1", {"Label 0 Text Final"}},
        {"Master lane name", &F::MasterModeRB, 0, &F::CompetitorL3E, "MASTER", "Competitor on Lane 3", {}},
        {"ZRQ free text", &F::ZRQModeRB, 1, &F::MasterText2E, "ZRQ", "Text 2", {"Label 1 Text Final"}},
        {"ZRQ lane name, lane oriented",
         &F::ZRQModeRB,
         0,
         &F::CompetitorL3E,
         "ZRQ",
         "Competitor on Lane 3",
         {"Label 12 Text Final"}},
        {"ZRQ lane 10", &F::ZRQModeRB, 0, &F::CompetitorL10E, "ZRQ", "Competitor on Lane 10", {"Label 40 Text Final"}},
        {"ZRQ lane name, rank oriented", &F::ZRQModeRB, 1, &F::CompetitorL3E, "ZRQ", "Competitor on Lane 3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (form.get()->*c.mode)->setChecked(true);
        form->ZRQOrientationGB->setItemIndex(c.orientation);
        sent();
        QLineEdit* edit = form.get()->*c.edit;
        edit->setText(QStringLiteral("Final"));
        EXPECT_EQ(sent(), c.commands);
        const QString key = QString::fromLatin1(c.key) == "ZRQ" ? kZrqKey : kMasterKey;
        const QString other = key == kZrqKey ? kMasterKey : kZrqKey;
        EXPECT_EQ(storedString(key, c.valueName), "Final");
        EXPECT_NE(storedString(other, c.valueName), "Final");
        // Back to an unused text, so that the next case changes it again;
        // then the stored values are cleared for the next case.
        edit->setText(QString());
        seed(kMasterKey, c.valueName, "-");
        seed(kZrqKey, c.valueName, "-");
    }
}

// The operator's texts under both keys survive a start and a reload with a
// language file whose lines all hold samples.
TEST_F(MasterForm, ALanguageFileNeverBecomesTheOperatorsTexts) {
    const QString fileA = writeLanguage("a.lng", markerLines(console::kConsoleLanguageLines, "A"));
    const QString fileB = writeLanguage("b.lng", markerLines(console::kConsoleLanguageLines, "B"));
    seed(kFilesKey, "Load Language File", fileA);
    for (const QString& key : {kMasterKey, kZrqKey}) {
        seed(key, "Text 1", "Heat 4");
        seed(key, "Text 2", "Final");
        for (int lane = 1; lane <= 10; ++lane)
            seed(key, QStringLiteral("Competitor on Lane %1").arg(lane), QStringLiteral("Swimmer %1").arg(lane));
    }
    const auto unchanged = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const QString& key : {kMasterKey, kZrqKey}) {
            EXPECT_EQ(storedString(key, "Text 1"), "Heat 4");
            EXPECT_EQ(storedString(key, "Text 2"), "Final");
            for (int lane = 1; lane <= 10; ++lane)
                EXPECT_EQ(storedString(key, QStringLiteral("Competitor on Lane %1").arg(lane)),
                          QStringLiteral("Swimmer %1").arg(lane));
        }
        EXPECT_EQ(form->MasterText1E->text(), "Heat 4");
        EXPECT_EQ(form->CompetitorL3E->text(), "Swimmer 3");
    };
    start();
    ASSERT_TRUE(form->MasterModeRB->isChecked());
    unchanged("start");
    EXPECT_FALSE(sent().contains("Label 0 Text A169"));

    files.queue.push_back(fileB);
    form->LoadLanguageB->click();
    ASSERT_NE(form->run(), nullptr);
    EXPECT_EQ(form->MasterText1E->toolTip(), "B170");
    unchanged("reload");
    EXPECT_FALSE(sent().join(u'|').contains("Text B"));
}

} // namespace

} // namespace vistrel::test
