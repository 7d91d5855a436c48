// The ZRQ mode of the main form on a pseudo-terminal mapped as its COM
// port: lines written to the other side fill the Serial tab's grid and
// reach the display clients' port on 127.0.0.1; the orientation group
// changes how rows are read; another mode chosen at run time takes the
// line, and the ZRQ mode chosen again reads it afresh.
#include "console/core/settings_table.h"
#include "console/form_inputs.h"
#include "console/inputs/serial_port_device.h"
#include "console/radio_group.h"
#include "tests/console/console_fixture.h"
#include "tests/support/pty_pair.h"
#include "tests/support/time_bounds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace vistrel::test {

namespace {

const QString kZrqPortsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Ports");

// A line of `length` characters: blanks with the texts at their positions
// (from 1), then the CR.
QByteArray zrqFormLine(int length, std::initializer_list<std::pair<int, const char*>> fields) {
    QByteArray l(length, ' ');
    for (const auto& [pos, text] : fields)
        l.replace(pos - 1, qsizetype(qstrlen(text)), text);
    return l.left(length) + '\r';
}

const QByteArray ZrqRowC = zrqFormLine(23, {{1, "C"}, {5, "N"}, {11, "2"}, {13, " 1:05.27"}});
const QByteArray ZrqRowC9 = zrqFormLine(23, {{1, "C"}, {5, "N"}, {11, "9"}, {13, " 1:07.00"}});
const QByteArray ZrqRunning = zrqFormLine(20, {{1, "D"}, {5, "."}, {15, "1:23.4"}});
const QByteArray ZrqCount = zrqFormLine(19, {{1, "123"}, {13, "3"}, {18, "10"}});
const QByteArray ZrqClear = zrqFormLine(18, {{1, "L"}});

class ZrqForm : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(pty.isOpen());
        const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
        seed(kZrqPortsKey, "COM7", pty.slavePath());
        seed(kSettingsKey, "Display Mode", 2);
        seed(kSettingsKey, "Send only changed Text", 0);
        seed(zrq, "ZRQ Com Port", 7);
        seed(zrq, "ZRQ Baud", 2);
        writeFile("s.txt", {"Label 0 Settings 0 0 0 0"});
        writeFile("Varudaruro/240x112 bw/ZRQ/Swimming.dcp", projectLines({work + "s.txt"}));
        serialPort = [] { return std::make_unique<console::SerialPortDevice>(); };
    }
    console::TWComThread& port() { return static_cast<console::SerialPortDevice&>(*run().WComThread).port(); }
    // Writes the lines and waits until the grid shows what they give.
    template <typename Done> bool write(const QByteArray& bytes, Done done) {
        return pty.write(bytes) && pumpUntil(done, vistrel::test::HangMs);
    }

    PtyPair pty;
};

} // namespace

TEST_F(ZrqForm, LinesFillTheGridAndReachTheDisplays) {
    start();
    ASSERT_TRUE(form->ZRQModeRB->isChecked());
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(port().Baud(), 9600);
    sent();

    ASSERT_TRUE(write(ZrqRowC, [&] { return form->TimeCL[3]->text() == " 1:05.27"; }));
    EXPECT_EQ(form->RankCL[3]->text(), "2");
    EXPECT_EQ(sent(), (QStringList{"Label 10 Text 3", "Label 11 Text 2", "Label 13 Text  1:05.27",
                                   "Label 12 Text " + form->CompetitorL3E->text()}));

    ASSERT_TRUE(write(ZrqRunning, [&] { return form->MasterTimeL->text() == "  1:23.4"; }));
    ASSERT_TRUE(write(ZrqCount, [&] { return sent() == QStringList{"Label 51 Text  3/10"}; }));
    EXPECT_EQ(form->MasterTimeL->text(), "  1:23.4");

    // Rank oriented: position 11 is the lane; lane 9 has no grid row.
    form->ZRQOrientationGB->setItemIndex(1);
    ASSERT_TRUE(write(ZrqRowC, [&] { return form->TimeCL[2]->text() == " 1:05.27"; }));
    EXPECT_EQ(form->RankCL[2]->text(), "3");
    EXPECT_EQ(sent().last(), "Label 12 Text " + form->CompetitorL2E->text());
    ASSERT_TRUE(pty.write(ZrqRowC9));
    ASSERT_TRUE(
        pumpUntil([&] { return !recorder.texts().filter("Label 11 Text 9").isEmpty(); }, vistrel::test::HangMs));
    EXPECT_EQ(sent().last(), "Label 12 Text " + form->CompetitorL9E->text());

    ASSERT_TRUE(write(ZrqClear, [&] { return form->TimeCL[2]->text().isEmpty(); }));
    for (int row = 1; row <= console::TForm1::kGridRows; ++row) {
        EXPECT_EQ(form->RankCL[row]->text(), "") << row;
        EXPECT_EQ(form->TimeCL[row]->text(), "") << row;
    }
    EXPECT_EQ(form->MasterTimeL->text(), "");
    const QStringList cleared = sent();
    EXPECT_EQ(cleared.size(), 25);
    EXPECT_EQ(cleared.value(0), "Label 3 Text  ");
    EXPECT_EQ(cleared.value(1), "Label 4 Text  ");
    EXPECT_EQ(cleared.value(24), "Label 50 Text  ");
}

// A start in the ZRQ mode with an empty mode key leaves the key holding
// the defaults it read: the project, the orientation, the texts and names.
TEST_F(ZrqForm, StartLeavesTheDefaultsItReadInTheModesKey) {
    start();
    ASSERT_TRUE(form->ZRQModeRB->isChecked());
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    EXPECT_EQ(storedString(zrq, "Load Project"), "Varudaruro\\240x112 bw\\ZRQ\\Swimming.dcp");
    EXPECT_EQ(storedInt(zrq, "ZRQ Orientation"), 0);
    EXPECT_EQ(storedString(zrq, "Text 1"), "Competition 1");
    EXPECT_EQ(storedString(zrq, "Text 2"), "Run 1");
    for (int lane = 1; lane <= 10; ++lane)
        EXPECT_EQ(storedString(zrq, QStringLiteral("Competitor on Lane %1").arg(lane)),
                  QStringLiteral("Name on Lane %1").arg(lane));
}

// What a mode's entry sends of the free texts and lane names: the two free
// texts always; in the ZRQ mode lane oriented the names of lanes 1 to 8,
// and those of lanes 9 and 10 when their text changes (here from the
// language file's); none when rank oriented, and none in the Master mode.
TEST_F(ZrqForm, EnteringAModeSendsTheLaneNamesOfItsRules) {
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    const QString master = console::settingsKeyPath(console::SettingsKey::Master);
    for (int lane = 1; lane <= 10; ++lane) {
        seed(zrq, QStringLiteral("Competitor on Lane %1").arg(lane), QStringLiteral("Z%1").arg(lane));
        seed(master, QStringLiteral("Competitor on Lane %1").arg(lane), QStringLiteral("M%1").arg(lane));
    }
    struct Case {
        int mode;
        int orientation;
        QStringList labels; // the lane-name labels, in order
    };
    const Case cases[] = {
        {2,
         0,
         {"Label 4 Text Z1", "Label 8 Text Z2", "Label 12 Text Z3", "Label 16 Text Z4", "Label 20 Text Z5",
          "Label 24 Text Z6", "Label 28 Text Z7", "Label 32 Text Z8", "Label 36 Text Z9", "Label 40 Text Z10"}},
        {2, 1, {}},
        {1, 0, {}},
    };
    const QRegularExpression laneLabel(QStringLiteral("^Label ([1-9]|[1-9][0-9]) Text"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.orientation);
        seed(kSettingsKey, "Display Mode", c.mode);
        seed(zrq, "ZRQ Orientation", c.orientation);
        start();
        const QStringList entry = sent();
        QStringList labels;
        for (const QString& command : entry) {
            const QRegularExpressionMatch m = laneLabel.match(command);
            if (m.hasMatch() && m.captured(1).toInt() % 4 == 0)
                labels << command;
        }
        EXPECT_EQ(labels, c.labels) << entry.join(u'|').toStdString();
        EXPECT_TRUE(entry.contains("Label 0 Text " + form->MasterText1E->text()));
        EXPECT_TRUE(entry.contains("Label 1 Text " + form->MasterText2E->text()));
        form.reset();
    }
}

// Entering the ZRQ mode again: lanes 1 to 8 are sent as always, lanes 9
// and 10 only when the stored name differs from the one shown.
TEST_F(ZrqForm, EnteringTheModeAgainSendsLanes9And10OnlyWhenChanged) {
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    start();
    ASSERT_TRUE(form->ZRQModeRB->isChecked());
    const QRegularExpression laneLabel(QStringLiteral("^Label (36|40) Text"));
    struct Case {
        const char* lane9; // stored before the mode is entered again; null: as shown
        QStringList sent;  // the commands of labels 36 and 40
    };
    const Case cases[] = {
        {nullptr, {}},
        {"Anna", {"Label 36 Text Anna"}},
        {"Anna", {}},
        {"", {"Label 36 Text "}},
    };
    for (const Case& c : cases) {
        form->MBXModeRB->setChecked(true);
        if (c.lane9)
            seed(zrq, "Competitor on Lane 9", c.lane9);
        sent();
        form->ZRQModeRB->setChecked(true);
        const QStringList entry = sent();
        EXPECT_EQ(entry.filter(laneLabel), c.sent) << entry.join(u'|').toStdString();
        EXPECT_EQ(entry.filter(QRegularExpression("^Label (4|8|12|16|20|24|28|32) Text")).size(), 8);
        EXPECT_EQ(storedString(zrq, "Competitor on Lane 9"), form->CompetitorL9E->text());
    }
}

TEST_F(ZrqForm, AnotherModeAtRunTimeTakesTheLineAway) {
    start();
    ASSERT_TRUE(port().ok());
    sent();
    // Half a row, then the operator chooses the multisport console.
    ASSERT_TRUE(pty.write(ZrqRowC.left(12)));
    ASSERT_NE(form->inputs(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return form->inputs()->zrq->lineCount() == 12; }, vistrel::test::HangMs));
    form->MBXModeRB->setChecked(true);
    sent();
    // The multisport mode's port is "None" here: no ZRQ line is read.
    ASSERT_TRUE(pty.write(ZrqRowC.mid(12) + ZrqRowC));
    pumpFor(150);
    EXPECT_EQ(form->TimeCL[3]->text(), "??:??.??");

    // Back to ZRQ: its port opens again and the half row is forgotten.
    form->ZRQModeRB->setChecked(true);
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(form->inputs()->zrq->lineCount(), 0);
    sent();
    ASSERT_TRUE(write(ZrqRowC, [&] { return form->TimeCL[3]->text() == " 1:05.27"; }));
    EXPECT_EQ(sent().value(0), "Label 10 Text 3");
}

// The stored orientation is shown when the mode starts; the operator's
// choice is stored and read at the next line.
TEST_F(ZrqForm, TheOrientationIsReadAtEveryLine) {
    const QString zrq = console::settingsKeyPath(console::SettingsKey::Zrq);
    seed(zrq, "ZRQ Orientation", 1);
    start();
    ASSERT_TRUE(port().ok());
    EXPECT_EQ(form->ZRQOrientationGB->itemIndex(), 1);
    ASSERT_TRUE(write(ZrqRowC, [&] { return form->TimeCL[2]->text() == " 1:05.27"; }));
    EXPECT_EQ(form->RankCL[2]->text(), "3");

    form->ZRQOrientationGB->setItemIndex(0);
    EXPECT_EQ(storedInt(zrq, "ZRQ Orientation"), 0);
    ASSERT_TRUE(write(ZrqRowC, [&] { return form->TimeCL[3]->text() == " 1:05.27"; }));
    EXPECT_EQ(form->RankCL[3]->text(), "2");
}

} // namespace vistrel::test
