// The five input modes: each mode's radio button switches the tabs and the
// foul controls, forgets the project, chooses where received data go and,
// in the Master, ZRQ and Bosch modes, loads the mode's own project.
#include "common/regtools.h"
#include "common/up_down.h"
#include "console/core/console_run.h"
#include "console/core/settings_io.h"
#include "console/core/settings_table.h"
#include "console/form1.h"
#include "console/form_inputs.h"
#include "console/inputs/serial_port_selection.h"
#include "console/radio_group.h"
#include "platform/application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace vistrel::console {

namespace {

using Receiver = SerialPortObject::Receiver;

const SettingDef& modeRow(SettingsKey key, const QString& name) {
    const SettingDef* row = findSetting(key, name);
    if (row == nullptr)
        throw std::logic_error("No mode setting " + name.toStdString());
    return *row;
}

const SettingDef& modeRow(SettingsKey key, const char* name) {
    return modeRow(key, QString::fromLatin1(name));
}

} // namespace

// The sixteen options of the Settings tab that only the multisport console
// uses. Enabling leaves the five foul-automation options as they are unless
// "Personal Fouls in PC" is checked.
void TForm1::setMultisportOptionsEnabled(bool enabled) {
    const bool automation = !enabled || PersonalFoulsPCCB->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{TimeoutInPlayTimeCB, PersonalFoulsPCCB, MaxPersonalFoulsE, MaxPersonalFoulsL,
                                         TimeoutWaterpoloCB, MaxTeamFoulsE, MaxTeamFoulsUD, MaxTeamFoulsL,
                                         ControlTeamAndPlayerNamesPCOnlyCB, Basketball2022CB, BeepOnTimeout0CB})
        w->setEnabled(enabled);
    if (automation)
        for (QWidget* w :
             std::initializer_list<QWidget*>{DeleteFoulAutomatic, Delete4minFoulAutomatic, DeleteFoulOnGoal,
                                             Display20secFoul, ClearTeamFoulsOnPeriodeChangeCB})
            w->setEnabled(enabled);
}

void TForm1::loadModeProject(const QString& fileName) {
    // A project that cannot be read is reported; the mode runs on with the
    // empty project its reset left, and the start-up goes on. Either way no
    // slot's project runs.
    m_projectSlot = 0;
    try {
        LoadProjectFile(fileName);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}

void TForm1::fillLaneTexts(SettingsKey key) {
    // The free texts run their change handler (also when they did not
    // change); of the lane names only lanes 1 to 8 of the ZRQ mode do, each
    // once. The other lane names (the Master mode's, lanes 9 and 10 of the
    // ZRQ mode) run it as any edit does: through their own change event,
    // when the text differs, so a changed name of lane 9 or 10 is sent.
    const auto fill = [&](QLineEdit* edit, const QString& name, bool handler) {
        const QString text = stringValue(ReadSetting(*RegTools, modeRow(key, name)));
        if (!handler) {
            edit->setText(text);
            return;
        }
        {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        }
        MasterTextChange(edit);
    };
    fill(MasterText1E, QStringLiteral("Text 1"), true);
    fill(MasterText2E, QStringLiteral("Text 2"), true);
    QLineEdit* lanes[] = {CompetitorL1E, CompetitorL2E, CompetitorL3E, CompetitorL4E, CompetitorL5E,
                          CompetitorL6E, CompetitorL7E, CompetitorL8E, CompetitorL9E, CompetitorL10E};
    for (int lane = 1; lane <= 10; ++lane)
        fill(lanes[lane - 1], QStringLiteral("Competitor on Lane %1").arg(lane), key == SettingsKey::Zrq && lane <= 8);
}

void TForm1::MBXModeRBClick(QObject*) {
    if (!MBXModeRB->isChecked()) {
        setTabShown(ExportTS, false);
        return;
    }
    if (!m_run)
        return;
    setMultisportOptionsEnabled(true);
    setTabShown(DataTS, true);
    ResetProjectClick(this);
    KWTCB->setEnabled(true);
    KWTBD->setEnabled(true);
    selectStoredPort(InputMode::MBX);
    m_run->onUDPRead = nullptr;
    m_run->onUDPServe = nullptr;
    setSerialReceiver(Receiver::Mbx);
    KWTCBChange(this);
    setTabShown(General, true);
    PageControl1->setCurrentWidget(General);
    ZRQOrientationGB->hide();
    setTabShown(Master, false);
    setTabShown(ExportTS, true);
}

void TForm1::MasterModeRBClick(QObject*) {
    if (MasterModeRB->isChecked() && m_run)
        enterResultMode(SettingsKey::Master);
}

void TForm1::ZRQModeRBClick(QObject*) {
    if (ZRQModeRB->isChecked() && m_run)
        enterResultMode(SettingsKey::Zrq);
}

// The Master and ZRQ modes: results of a timing device on the Serial tab,
// each with its own port, speed, project and lane texts; ZRQ adds the
// orientation of its rows.
void TForm1::enterResultMode(SettingsKey key) {
    const bool zrq = key == SettingsKey::Zrq;
    setMultisportOptionsEnabled(false);
    setTabShown(DataTS, false);
    ResetProjectClick(this);
    KWTCB->setEnabled(true);
    KWTBD->setEnabled(true);
    selectStoredPort(zrq ? InputMode::ZRQ : InputMode::Master);
    m_run->onUDPRead = nullptr;
    m_run->onUDPServe = nullptr;
    setSerialReceiver(zrq ? Receiver::Zrq : Receiver::Master);
    m_run->WComThread->resetBuffers();
    KWTCBChange(this);
    setTabShown(Master, true);
    PageControl1->setCurrentWidget(Master);
    if (zrq) {
        ZRQOrientationGB->setItemIndex(intValue(ReadSetting(*RegTools, modeRow(key, "ZRQ Orientation"))));
        ZRQOrientationGB->show();
    } else {
        ZRQOrientationGB->hide();
    }
    setTabShown(General, false);
    playModeProject(key);
    if (!m_run)
        return;
    setTabShown(ExportTS, false);
}

void TForm1::playModeProject(SettingsKey key) {
    if (m_modeProjectWaits)
        return;
    loadModeProject(stringValue(ReadSetting(*RegTools, modeRow(key, "Load Project"))));
    if (m_run && key != SettingsKey::Bosch)
        fillLaneTexts(key);
}

void TForm1::activateModeProject() {
    if (!m_run)
        return;
    if (MasterModeRB->isChecked())
        playModeProject(SettingsKey::Master);
    else if (ZRQModeRB->isChecked())
        playModeProject(SettingsKey::Zrq);
    else if (BoschRB->isChecked())
        playModeProject(SettingsKey::Bosch);
    else if (checkedSlot() != 0)
        Project1Click(this);
}

void TForm1::BoschRBClick(QObject*) {
    if (!BoschRB->isChecked() || !m_run)
        return;
    setMultisportOptionsEnabled(false);
    setTabShown(General, true);
    setTabShown(DataTS, false);
    ResetProjectClick(this);
    KWTCB->setEnabled(true);
    KWTBD->setEnabled(true);
    selectStoredPort(InputMode::Bosch);
    setSerialReceiver(Receiver::Bosch);
    KWTCBChange(this);
    m_run->onUDPRead = nullptr;
    m_run->onUDPServe = nullptr;
    m_run->WComThread->resetBuffers();
    setTabShown(Master, false);
    PageControl1->setCurrentWidget(General);
    playModeProject(SettingsKey::Bosch);
    setTabShown(ExportTS, false);
}

void TForm1::DisplayDLLRBClick(QObject*) {
    if (!DisplayDLLRB->isChecked() || !m_run)
        return;
    setMultisportOptionsEnabled(false);
    setTabShown(DataTS, false);
    ResetProjectClick(this);
    KWTCB->setCurrentIndex(0);
    m_run->WComThread->close();
    KWTCB->setEnabled(false);
    KWTBD->setEnabled(false);
    // Nothing left of a datagram from before: only what comes now counts.
    if (m_inputs && m_inputs->network)
        m_inputs->network->dropPending();
    m_run->onUDPRead = [this](const QByteArray& datagram, const DatagramSender& from) {
        return DisplayDataUDPRead(datagram, from);
    };
    m_run->onUDPServe = [this](TurnBudget& budget) { return DisplayDataServe(budget); };
    setTabShown(Master, false);
    setTabShown(General, true);
    PageControl1->setCurrentWidget(General);
    setTabShown(ExportTS, false);
}

void TForm1::ZRQOrientationGBClick(QObject*) {
    if (RegTools)
        RegTools->WriteInteger(settingsKeyPath(SettingsKey::Zrq), QStringLiteral("ZRQ Orientation"),
                               ZRQOrientationGB->itemIndex());
}

// The network-display input: records are evaluated only while its mode is
// the checked one (the receiver drops what comes in the other modes), a
// budget's worth in each turn of the event loop, the senders in turn.
int TForm1::DisplayDataUDPRead(const QByteArray& datagram, const DatagramSender& from) {
    if (!m_inputs || !m_inputs->network)
        return 0;
    NetworkDisplay& reader = *m_inputs->network;
    if (!DisplayDLLRB->isChecked()) {
        reader.dropPending();
        return 0;
    }
    return reader.takeDatagram(datagram, from);
}

bool TForm1::DisplayDataServe(TurnBudget& budget) {
    if (!m_inputs || !m_inputs->network)
        return false;
    NetworkDisplay& reader = *m_inputs->network;
    if (!DisplayDLLRB->isChecked()) {
        reader.dropPending();
        return false;
    }
    return reader.evaluate(budget);
}

} // namespace vistrel::console
