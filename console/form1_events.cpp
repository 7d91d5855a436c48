// Which handler each control runs. Check boxes, radio buttons, edits and the
// track bar run theirs on every change of their value, also one made by the
// program; combo boxes only on the operator's choice (activated). Radio
// buttons run their click when they become checked.
#include "common/up_down.h"
#include "console/form1.h"
#include "console/radio_group.h"
#include "platform/application.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace vistrel::console {

// Every connection's callback is wrapped in platform::guard, and each handler gets its own control
// as the sender.
void TForm1::wireEvents() {
    using platform::guard;
    const auto click = [this](QPushButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                guard([this, button, handler](auto&&...) { (this->*handler)(button); }));
    };
    // Only the turn to on runs the handler, so in a radio group only the newly checked button
    // reports, not the one that was unchecked.
    const auto checked = [this](QAbstractButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QAbstractButton::toggled, this, guard([this, button, handler](bool on) {
                    if (on)
                        (this->*handler)(button);
                }));
    };
    // Runs the handler on both check and uncheck; the handler reads the new state from the control
    // itself.
    const auto toggled = [this](QAbstractButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QAbstractButton::toggled, this,
                guard([this, button, handler](bool) { (this->*handler)(button); }));
    };
    // textChanged also fires for text set by the program, so the handlers run when the form fills
    // these edits, not only when the operator types.
    const auto changed = [this](QLineEdit* edit, void (TForm1::*handler)(QObject*)) {
        connect(edit, &QLineEdit::textChanged, this,
                guard([this, edit, handler](const QString&) { (this->*handler)(edit); }));
    };

    click(Exit, &TForm1::ExitClick);
    // Every slot button from 1 to kSlots shares Project1Click, which tells the slots apart by the
    // sender.
    for (int n = 1; n <= kSlots; ++n)
        checked(Project[n], &TForm1::Project1Click);
    click(OpenProjectFile, &TForm1::OpenProjectFileClick);
    click(SaveProjectFile, &TForm1::SaveProjectFileClick);
    click(EditProject1, &TForm1::EditProject1Click);
    click(ResetProject, &TForm1::ResetProjectClick);

    click(SendScript, &TForm1::SendScriptClick);
    click(LoadFile, &TForm1::LoadFileClick);
    click(SaveToFile, &TForm1::SaveToFileClick);
    click(InsertFileName, &TForm1::InsertFileNameClick);
    click(Color, &TForm1::ColorClick);

    checked(MBXModeRB, &TForm1::MBXModeRBClick);
    checked(MasterModeRB, &TForm1::MasterModeRBClick);
    checked(ZRQModeRB, &TForm1::ZRQModeRBClick);
    checked(BoschRB, &TForm1::BoschRBClick);
    checked(DisplayDLLRB, &TForm1::DisplayDLLRBClick);
    // The orientation group reports through its item index; the index itself is not passed on, and
    // the handler reads it from the group.
    connect(ZRQOrientationGB, &TRadioGroup::itemIndexChanged, this,
            guard([this](int) { ZRQOrientationGBClick(ZRQOrientationGB); }));
    // activated fires only on the operator's choice, so filling or setting the combo boxes in code
    // runs no handler.
    connect(KWTCB, &QComboBox::activated, this, guard([this](int) { KWTCBChange(KWTCB); }));
    connect(KWTBD, &QComboBox::activated, this, guard([this](int) { KWTBDChange(KWTBD); }));
    // Timers report through an onTimer callback rather than a Qt signal, and they are not wrapped
    // in guard.
    KWTRecTimer->onTimer = [this](platform::Timer* t) { KWTRecTimerTimer(t); };

    toggled(PersonalFoulsPCCB, &TForm1::PersonalFoulsPCCBClick);
    toggled(Display20secFoul, &TForm1::Display20secFoulClick);
    // Clearing team fouls on period change runs the same handler as Display20secFoul.
    toggled(ClearTeamFoulsOnPeriodeChangeCB, &TForm1::Display20secFoulClick);
    changed(MaxPersonalFoulsE, &TForm1::MaxPersonalFoulsEChange);
    changed(MaxTeamFoulsE, &TForm1::MaxTeamFoulsEChange);
    toggled(SendSizeToDisplayCB, &TForm1::SendSizeToDisplayCBClick);
    changed(ClientTopE, &TForm1::ClientTopEChange);
    changed(ClientLeftE, &TForm1::ClientLeftEChange);
    changed(ClientHeightE, &TForm1::ClientHeightEChange);
    changed(ClientWidthE, &TForm1::ClientWidthEChange);
    // valueChanged fires for every step of a drag and for values set in code, so brightness is
    // passed on for each one.
    connect(BrightnessTB, &QSlider::valueChanged, this, guard([this](int) { BrightnessTBChange(BrightnessTB); }));
    click(InsertHideB, &TForm1::InsertHideBClick);
    toggled(ShowTestCB, &TForm1::ShowTestCBClick);
    click(IdentifyB, &TForm1::IdentifyBClick);
    // The arrow direction is ignored; the edit's textChanged follows and runs the edit handler as
    // well.
    const auto arrows = [this](TUpDown* upDown, void (TForm1::*handler)(QObject*)) {
        connect(upDown, &TUpDown::clicked, this,
                guard([this, upDown, handler](TUpDown::Direction) { (this->*handler)(upDown); }));
    };
    arrows(ClientLeftUD, &TForm1::ClientLeftUDChangingEx);
    arrows(ClientTopUD, &TForm1::ClientTopUDChangingEx);
    arrows(ClientWidthUD, &TForm1::ClientWidthUDChangingEx);
    arrows(ClientHeightUD, &TForm1::ClientHeightUDChangingEx);
    click(LoadInsertB, &TForm1::LoadInsertBClick);
    click(LoadpathB, &TForm1::LoadpathBClick);
    click(LoadLanguageB, &TForm1::LoadLanguageBClick);
    click(SetWorkDir, &TForm1::SetWorkDirClick);
    click(UpdateCheckB, &TForm1::UpdateCheckBClick);
    // BugreportsL and Image1 are clicked through the event filter.
    for (QLineEdit* e : {MasterText1E, MasterText2E, CompetitorL1E, CompetitorL2E, CompetitorL3E, CompetitorL4E,
                         CompetitorL5E, CompetitorL6E, CompetitorL7E, CompetitorL8E, CompetitorL9E, CompetitorL10E})
        changed(e, &TForm1::MasterTextChange);

    wirePlayerTab();

    StartScriptTimer->onTimer = [this](platform::Timer* t) { StartScriptTimerTimer(t); };
    StopScriptTimer->onTimer = [this](platform::Timer* t) { StopScriptTimerTimer(t); };

    // The form's keys come before the focused control's.
    qApp->installEventFilter(this);
}

} // namespace vistrel::console
