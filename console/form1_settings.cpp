// Settings tab: destination of the display commands, serial port, input
// mode, display client adjustment, the multisport options with their
// colours, and the housekeeping buttons.
#include "console/form1.h"

#include "common/up_down.h"
#include "console/layout_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vistrel::console {

void TForm1::buildSettingsTab() {
    // Every control of the tab is fetched by its object name through take, typed as the class it
    // is configured and laid out as below; all are fetched before any value or layout is set.
    Bugreports = take<QLabel>("Bugreports");
    BugreportsL = take<QLabel>("BugreportsL");
    HostSettingsGB = take<QGroupBox>("HostSettingsGB");
    NetworkL = take<QLabel>("NetworkL");
    NetworkE = take<QLineEdit>("NetworkE");
    SendOnlyLocalRB = take<QRadioButton>("SendOnlyLocalRB");
    BroadcastRB = take<QRadioButton>("BroadcastRB");
    KWTGB = take<QGroupBox>("KWTGB");
    KWTCB = take<QComboBox>("KWTCB");
    KWTBD = take<QComboBox>("KWTBD");
    RememberLastProject = take<QCheckBox>("RememberLastProject");
    LoadLanguageB = take<QPushButton>("LoadLanguageB");
    AdjustClientGB = take<QGroupBox>("AdjustClientGB");
    ClientLeftL = take<QLabel>("ClientLeftL");
    ClientTopL = take<QLabel>("ClientTopL");
    ClientHeightL = take<QLabel>("ClientHeightL");
    ClientWidthL = take<QLabel>("ClientWidthL");
    DarkL = take<QLabel>("DarkL");
    BrightL = take<QLabel>("BrightL");
    ClientLeftE = take<QLineEdit>("ClientLeftE");
    ClientTopE = take<QLineEdit>("ClientTopE");
    ClientHeightE = take<QLineEdit>("ClientHeightE");
    ClientWidthE = take<QLineEdit>("ClientWidthE");
    ClientLeftUD = take<TUpDown>("ClientLeftUD");
    ClientTopUD = take<TUpDown>("ClientTopUD");
    ClientHeightUD = take<TUpDown>("ClientHeightUD");
    ClientWidthUD = take<TUpDown>("ClientWidthUD");
    ShowTestCB = take<QCheckBox>("ShowTestCB");
    BrightnessTB = take<QSlider>("BrightnessTB");
    SendSizeToDisplayCB = take<QCheckBox>("SendSizeToDisplayCB");
    AutoBrightnessCB = take<QCheckBox>("AutoBrightnessCB");
    DisplayModeRG = take<QGroupBox>("DisplayModeRG");
    MBXModeRB = take<QRadioButton>("MBXModeRB");
    MasterModeRB = take<QRadioButton>("MasterModeRB");
    ZRQModeRB = take<QRadioButton>("ZRQModeRB");
    BoschRB = take<QRadioButton>("BoschRB");
    DisplayDLLRB = take<QRadioButton>("DisplayDLLRB");
    SetWorkDir = take<QPushButton>("SetWorkDir");
    DisplaySettingsGB = take<QGroupBox>("DisplaySettingsGB");
    MaxPersonalFoulsL = take<QLabel>("MaxPersonalFoulsL");
    MaxTeamFoulsL = take<QLabel>("MaxTeamFoulsL");
    TimeoutInPlayTimeCB = take<QCheckBox>("TimeoutInPlayTimeCB");
    PersonalFoulsPCCB = take<QCheckBox>("PersonalFoulsPCCB");
    DeleteFoulAutomatic = take<QCheckBox>("DeleteFoulAutomatic");
    Delete4minFoulAutomatic = take<QCheckBox>("Delete4minFoulAutomatic");
    DeleteFoulOnGoal = take<QCheckBox>("DeleteFoulOnGoal");
    Display20secFoul = take<QCheckBox>("Display20secFoul");
    MaxPersonalFoulsUD = take<TUpDown>("MaxPersonalFoulsUD");
    MaxPersonalFoulsE = take<QLineEdit>("MaxPersonalFoulsE");
    BeepOnTimeout0CB = take<QCheckBox>("BeepOnTimeout0CB");
    ClearTeamFoulsOnPeriodeChangeCB = take<QCheckBox>("ClearTeamFoulsOnPeriodeChangeCB");
    MaxTeamFoulsE = take<QLineEdit>("MaxTeamFoulsE");
    MaxTeamFoulsUD = take<TUpDown>("MaxTeamFoulsUD");
    TimeoutWaterpoloCB = take<QCheckBox>("TimeoutWaterpoloCB");
    ControlTeamAndPlayerNamesPCOnlyCB = take<QCheckBox>("ControlTeamAndPlayerNamesPCOnlyCB");
    Basketball2022CB = take<QCheckBox>("Basketball2022CB");
    ColorGB = take<QGroupBox>("ColorGB");
    TeamFoulWarningB = take<QPushButton>("TeamFoulWarningB");
    PersonalFoulWarningB = take<QPushButton>("PersonalFoulWarningB");
    TeamFoulMaxB = take<QPushButton>("TeamFoulMaxB");
    PersonalFoulMaxB = take<QPushButton>("PersonalFoulMaxB");
    UpdateCheckB = take<QPushButton>("UpdateCheckB");

    // Designed values.
    {
        // The broadcast address as four groups of up to three digits, the first
        // digit of the first group required.
        const QString text = NetworkE->text();
        // The text is read before the mask is set and written back after it, so the designed
        // address passes through the mask once it is in place. In the mask, 0 is an optional digit
        // and 9 a required one, and the blank after the semicolon fills positions not yet entered.
        NetworkE->setInputMask(QStringLiteral("009.000.000.000; "));
        NetworkE->setText(text);
    }
    KWTBD->addItems({QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")});
    // Index -1 leaves the speed box with no selection until one is chosen.
    KWTBD->setCurrentIndex(-1);
    RememberLastProject->setChecked(true);
    // Left and top span the full signed 16-bit range, negatives included; width and height start
    // at 1, so their ranges exclude zero and negative sizes.
    ClientLeftUD->setRange(-32768, 32767);
    ClientLeftUD->setPosition(271);
    ClientTopUD->setRange(-32768, 32767);
    ClientTopUD->setPosition(73);
    ClientWidthUD->setRange(1, 32767);
    ClientWidthUD->setPosition(300);
    ClientHeightUD->setRange(1, 32767);
    ClientHeightUD->setPosition(100);
    SendSizeToDisplayCB->setChecked(true);
    // Brightness runs from 0 to 255 and starts at full. Page Up and Page Down move it by 10, and
    // the ticks below fall every 16 steps, at 0, 16, …, 240.
    BrightnessTB->setRange(0, 255);
    BrightnessTB->setValue(255);
    BrightnessTB->setPageStep(10);
    BrightnessTB->setTickInterval(16);
    BrightnessTB->setTickPosition(QSlider::TicksBelow);
    MaxPersonalFoulsUD->setRange(1, 999);
    MaxPersonalFoulsUD->setPosition(3);
    MaxTeamFoulsUD->setRange(1, 999);
    MaxTeamFoulsUD->setPosition(5);
    DeleteFoulAutomatic->setChecked(true);
    DeleteFoulOnGoal->setChecked(true);
    Display20secFoul->setChecked(true);
    BeepOnTimeout0CB->setChecked(true);
    // A link: the start-up gives it its blue, underlined font.
    BugreportsL->setCursor(Qt::PointingHandCursor);
    {
        // The label's own font and palette are copied and changed, so only the underline and the
        // text colour differ from the rest of the form.
        QFont font = BugreportsL->font();
        font.setUnderline(true);
        BugreportsL->setFont(font);
        QPalette palette = BugreportsL->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        BugreportsL->setPalette(palette);
    }

    // Host settings: the address and where to send.
    auto* host = new QGridLayout(HostSettingsGB);
    // A buddy lets a mnemonic in the label's caption move focus to the edit it names; the same is
    // done for each caption below that sits beside an edit.
    NetworkL->setBuddy(NetworkE);
    // The caption and the address each span both columns, so the two destination choices share the
    // row below them side by side.
    host->addWidget(NetworkL, 0, 0, 1, 2);
    host->addWidget(NetworkE, 1, 0, 1, 2);
    host->addWidget(SendOnlyLocalRB, 2, 0);
    host->addWidget(BroadcastRB, 2, 1);
    // The value passed is 16, which gives room for the fifteen characters of a full dotted
    // address: twelve digits and three dots.
    NetworkE->setMinimumWidth(digitsWidth(NetworkE, 16));

    // The serial port and its speed.
    auto* serial = new QFormLayout(KWTGB);
    serial->addRow(KWTCB);
    serial->addRow(KWTBD);
    KWTCB->setMinimumWidth(120);

    // The input mode: five radio buttons sharing the group box.
    auto* modes = new QVBoxLayout(DisplayModeRG);
    // The buttons are added top to bottom in the same order that numbers the stored display mode
    // from 0 to 4.
    for (QRadioButton* rb : {MBXModeRB, MasterModeRB, ZRQModeRB, BoschRB, DisplayDLLRB})
        modes->addWidget(rb);

    // Display client: geometry with up-downs, test picture, brightness.
    auto* adjust = new QGridLayout(AdjustClientGB);
    adjust->setVerticalSpacing(4);
    // Each entry is a caption, its edit and the up-down tied to it. The loop lays them out in this
    // order, so left, top, width and height fill grid rows 0 to 3.
    const std::array<std::tuple<QLabel*, QLineEdit*, TUpDown*>, 4> geometry = {
        std::tuple{ClientLeftL, ClientLeftE, ClientLeftUD}, std::tuple{ClientTopL, ClientTopE, ClientTopUD},
        std::tuple{ClientWidthL, ClientWidthE, ClientWidthUD},
        std::tuple{ClientHeightL, ClientHeightE, ClientHeightUD}};
    int row = 0;
    for (const auto& [label, edit, upDown] : geometry) {
        label->setBuddy(edit);
        adjust->addWidget(label, row, 0);
        // The edit and its up-down take columns 1 and 2. Column 2 is the one that stretches, so
        // extra width goes there and the captions in column 0 stay narrow.
        adjust->addLayout(editWithUpDown(edit, upDown, 6), row, 1, 1, 2);
        ++row;
    }
    // After the loop row is 4, so the size box, the test box, the brightness line and the
    // automatic brightness box take rows 4 to 7, each across all three columns.
    adjust->addWidget(SendSizeToDisplayCB, row++, 0, 1, 3);
    adjust->addWidget(ShowTestCB, row++, 0, 1, 3);
    auto* brightness = new QHBoxLayout;
    brightness->setSpacing(6);
    brightness->addWidget(DarkL);
    // Stretch 1 gives the slider all the spare width between its dark and bright captions.
    brightness->addWidget(BrightnessTB, 1);
    brightness->addWidget(BrightL);
    adjust->addLayout(brightness, row++, 0, 1, 3);
    adjust->addWidget(AutoBrightnessCB, row++, 0, 1, 3);
    adjust->setColumnStretch(2, 1);
    BrightnessTB->setMinimumWidth(120);

    // Multisport options: the maxima, then the options; the five that work on
    // the fouls counted in the PC stand indented under that switch.
    auto* options = new QVBoxLayout(DisplaySettingsGB);
    // The grid of maxima is nested first, and the check boxes follow one per line, 3 pixels apart.
    options->setSpacing(3);
    auto* maxima = new QGridLayout;
    MaxPersonalFoulsL->setBuddy(MaxPersonalFoulsE);
    MaxTeamFoulsL->setBuddy(MaxTeamFoulsE);
    maxima->addWidget(MaxPersonalFoulsL, 0, 0);
    maxima->addLayout(editWithUpDown(MaxPersonalFoulsE, MaxPersonalFoulsUD, 4), 0, 1);
    maxima->addWidget(MaxTeamFoulsL, 1, 0);
    maxima->addLayout(editWithUpDown(MaxTeamFoulsE, MaxTeamFoulsUD, 4), 1, 1);
    maxima->setColumnStretch(1, 1);
    options->addLayout(maxima);
    // These six stand flush left. The last of them, PersonalFoulsPCCB, is the switch that the five
    // following boxes are indented under.
    for (QCheckBox* cb : {TimeoutInPlayTimeCB, TimeoutWaterpoloCB, BeepOnTimeout0CB, Basketball2022CB,
                          ControlTeamAndPlayerNamesPCOnlyCB, PersonalFoulsPCCB})
        options->addWidget(cb);
    for (QCheckBox* cb : {DeleteFoulAutomatic, Delete4minFoulAutomatic, DeleteFoulOnGoal, Display20secFoul,
                          ClearTeamFoulsOnPeriodeChangeCB}) {
        // Each indented box gets its own row layout with 20 pixels of spacing before it, because a
        // plain vertical layout has no per-widget indent.
        auto* indented = new QHBoxLayout;
        indented->addSpacing(20);
        indented->addWidget(cb);
        options->addLayout(indented);
    }

    // Colours of the foul labels, two per kind of foul.
    auto* colours = new QGridLayout(ColorGB);
    // Row 0 holds the personal foul colours and row 1 the team foul colours; column 0 is the
    // warning colour and column 1 the maximum colour.
    colours->addWidget(PersonalFoulWarningB, 0, 0);
    colours->addWidget(PersonalFoulMaxB, 0, 1);
    colours->addWidget(TeamFoulWarningB, 1, 0);
    colours->addWidget(TeamFoulMaxB, 1, 1);

    // Housekeeping.
    auto* house = new QVBoxLayout;
    house->setSpacing(4);
    house->addWidget(RememberLastProject);
    for (QPushButton* b : {SetWorkDir, LoadLanguageB, UpdateCheckB}) {
        // A minimum width of 160 gives the three buttons a common least width. The trailing
        // stretch keeps each button at the left instead of spreading it across the column.
        b->setMinimumWidth(160);
        auto* line = new QHBoxLayout;
        line->addWidget(b);
        line->addStretch(1);
        house->addLayout(line);
    }
    house->addSpacing(6);
    house->addWidget(Bugreports);
    house->addWidget(BugreportsL);

    // Three columns: where the data go and come from; the display client and
    // housekeeping; the multisport options.
    auto* left = new QVBoxLayout;
    // Each column ends in a stretch, so its groups stay packed at the top when the page is taller
    // than its contents.
    left->addWidget(HostSettingsGB);
    left->addWidget(KWTGB);
    left->addWidget(DisplayModeRG);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(AdjustClientGB);
    middle->addLayout(house);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(DisplaySettingsGB);
    right->addWidget(ColorGB);
    right->addStretch(1);
    // The three columns each have stretch 1, so they share the width of the Connection page
    // evenly.
    auto* page = new QHBoxLayout(Connection);
    page->addLayout(left, 1);
    page->addLayout(middle, 1);
    page->addLayout(right, 1);

    // Radio buttons exclude their siblings: checked once they are in their group.
    BroadcastRB->setChecked(true);
    MBXModeRB->setChecked(true);

    // The focus list follows the screen: the left column top to bottom, then the display client
    // and housekeeping, then the multisport options and colours. The geometry edits come in the
    // grid's order of left, top, width and height.
    m_focusOrder << NetworkE << SendOnlyLocalRB << BroadcastRB << KWTCB << KWTBD << MBXModeRB << MasterModeRB
                 << ZRQModeRB << BoschRB << DisplayDLLRB << ClientLeftE << ClientTopE << ClientWidthE << ClientHeightE
                 << SendSizeToDisplayCB << ShowTestCB << BrightnessTB << AutoBrightnessCB << RememberLastProject
                 << SetWorkDir << LoadLanguageB << UpdateCheckB << MaxPersonalFoulsE << MaxTeamFoulsE
                 << TimeoutInPlayTimeCB << TimeoutWaterpoloCB << BeepOnTimeout0CB << Basketball2022CB
                 << ControlTeamAndPlayerNamesPCOnlyCB << PersonalFoulsPCCB << DeleteFoulAutomatic
                 << Delete4minFoulAutomatic << DeleteFoulOnGoal << Display20secFoul << ClearTeamFoulsOnPeriodeChangeCB
                 << PersonalFoulWarningB << PersonalFoulMaxB << TeamFoulWarningB << TeamFoulMaxB;
}

} // namespace vistrel::console
