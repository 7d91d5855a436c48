// Player tab: the team names, the 18 players of each team with their
// personal fouls and "D" buttons, the running penalties of both teams and
// the foul type. The guest group mirrors the home group.
#include "console/form1.h"

#include "common/up_down.h"
#include "console/layout_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vistrel::console {

namespace {

// Maximum height of the player groups (the form keeps them at it).
constexpr int kPlayerGroupMaxHeight = 600;

// One player row of one team, grouped so that shapeRow and the layout loop handle home and guest
// alike. The pointers are the form's controls; the struct only holds them for the loop.
struct PlayerRow {
    QLineEdit* nr;
    QLineEdit* name;
    QLineEdit* foul;
    TUpDown* upDown;
    QPushButton* del;
};

// Sets the row's look: the number field is four digits wide and the foul field three. The foul
// field is read-only and right aligned, so a count changes only through its up-down. The up-down
// starts at a range of 0 to 3 and writes into the foul field it is associated with. The "D" button
// is 26 pixels wide and as tall as the number field, so every row has one height.
void shapeRow(const PlayerRow& r) {
    r.nr->setFixedWidth(digitsWidth(r.nr, 4));
    r.name->setMinimumWidth(150);
    r.foul->setFixedWidth(digitsWidth(r.foul, 3));
    r.foul->setReadOnly(true);
    r.foul->setAlignment(Qt::AlignRight);
    r.upDown->setRange(0, 3);
    r.upDown->associate(r.foul);
    r.del->setFixedSize(26, r.nr->sizeHint().height());
}

// A penalty display: number or remaining time of one running exclusion.
void penaltyLabel(QLabel* label, int minimumWidth) {
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(minimumWidth);
}

// Puts two running exclusions in rows 0 and 1, number left and time right, and the team foul count
// in row 2, column 0. Numbers and count get at least 36 pixels and times 64. Column 1 stretches,
// so the times take any spare width. The group it was given is returned.
QGroupBox* penaltyGroup(QGroupBox* group, QLabel* nr1, QLabel* time1, QLabel* nr2, QLabel* time2, QLabel* count) {
    for (QLabel* nr : {nr1, nr2})
        penaltyLabel(nr, 36);
    for (QLabel* time : {time1, time2})
        penaltyLabel(time, 64);
    penaltyLabel(count, 36);
    auto* grid = new QGridLayout(group);
    grid->addWidget(nr1, 0, 0);
    grid->addWidget(time1, 0, 1);
    grid->addWidget(nr2, 1, 0);
    grid->addWidget(time2, 1, 1);
    grid->addWidget(count, 2, 0);
    grid->setColumnStretch(1, 1);
    return group;
}

} // namespace

// Every control is first fetched by its object name through take, then laid out. All the pointers
// must be set before the layout code below touches them. The row arrays are filled from index 1 to
// kPlayerRows, so index 0 is never assigned here.
void TForm1::buildPlayerTab() {
    NameTeamHomeL = take<QLabel>("NameTeamHomeL");
    NameTeamGuestL = take<QLabel>("NameTeamGuestL");
    NameTeamHomeE = take<QLineEdit>("NameTeamHomeE");
    NameTeamGuestE = take<QLineEdit>("NameTeamGuestE");
    SaveData = take<QPushButton>("SaveData");
    OpenDataFile = take<QPushButton>("OpenDataFile");
    HomeGB = take<QGroupBox>("HomeGB");
    HomeNrL = take<QLabel>("HomeNrL");
    HomeNameL = take<QLabel>("HomeNameL");
    HomeFoulL = take<QLabel>("HomeFoulL");
    GuestGB = take<QGroupBox>("GuestGB");
    GuestFoulL = take<QLabel>("GuestFoulL");
    GuestNameL = take<QLabel>("GuestNameL");
    GuestNrL = take<QLabel>("GuestNrL");
    for (int n = 1; n <= kPlayerRows; ++n) {
        HomeNrE[n] = take<QLineEdit>(QStringLiteral("HomeNrE%1").arg(n));
        HomeNameE[n] = take<QLineEdit>(QStringLiteral("HomeNameE%1").arg(n));
        HomeFoulE[n] = take<QLineEdit>(QStringLiteral("HomeFoulE%1").arg(n));
        HomeFoulUD[n] = take<TUpDown>(QStringLiteral("HomeFoulUD%1").arg(n));
        DeleteFoulsHomePlayer[n] = take<QPushButton>(QStringLiteral("DeleteFoulsHomePlayer%1").arg(n));
        GuestNrE[n] = take<QLineEdit>(QStringLiteral("GuestNrE%1").arg(n));
        GuestNameE[n] = take<QLineEdit>(QStringLiteral("GuestNameE%1").arg(n));
        GuestFoulE[n] = take<QLineEdit>(QStringLiteral("GuestFoulE%1").arg(n));
        GuestFoulUD[n] = take<TUpDown>(QStringLiteral("GuestFoulUD%1").arg(n));
        DeleteFoulsGuestPlayer[n] = take<QPushButton>(QStringLiteral("DeleteFoulsGuestPlayer%1").arg(n));
    }
    FoulsHomeGB = take<QGroupBox>("FoulsHomeGB");
    FoulsHomeNr1 = take<QLabel>("FoulsHomeNr1");
    FoulsHomeNr2 = take<QLabel>("FoulsHomeNr2");
    FoulsHomeTime1 = take<QLabel>("FoulsHomeTime1");
    FoulsHomeTime2 = take<QLabel>("FoulsHomeTime2");
    TeamFoulsHomeL = take<QLabel>("TeamFoulsHomeL");
    FoulsGuestGB = take<QGroupBox>("FoulsGuestGB");
    FoulsGuestNr1 = take<QLabel>("FoulsGuestNr1");
    FoulsGuestNr2 = take<QLabel>("FoulsGuestNr2");
    FoulsGuestTime1 = take<QLabel>("FoulsGuestTime1");
    FoulsGuestTime2 = take<QLabel>("FoulsGuestTime2");
    TeamFoulsGuestL = take<QLabel>("TeamFoulsGuestL");
    FoulTypeGB = take<QGroupBox>("FoulTypeGB");
    Foul20secRB = take<QRadioButton>("Foul20secRB");
    Foul4minRB = take<QRadioButton>("Foul4minRB");
    DelAllHomeFouls = take<QPushButton>("DelAllHomeFouls");
    DelAllGuestFouls = take<QPushButton>("DelAllGuestFouls");

    // Team names and the roster file.
    auto* top = new QHBoxLayout;
    NameTeamHomeL->setBuddy(NameTeamHomeE);
    NameTeamGuestL->setBuddy(NameTeamGuestE);
    top->addWidget(NameTeamHomeL);
    top->addWidget(NameTeamHomeE, 1);
    top->addSpacing(16);
    top->addWidget(SaveData);
    top->addWidget(OpenDataFile);
    top->addSpacing(16);
    top->addWidget(NameTeamGuestL);
    top->addWidget(NameTeamGuestE, 1);
    // The top row comes first in m_focusOrder; the rows, the middle column and the guest rows are
    // appended at the end, so tabbing runs left to right across the page.
    m_focusOrder << NameTeamHomeE << SaveData << OpenDataFile << NameTeamGuestE;

    // Home: number, name, fouls with their up-down, "D". Guest, mirrored:
    // "D", fouls, name, number.
    auto* home = new QGridLayout(HomeGB);
    auto* guest = new QGridLayout(GuestGB);
    for (QGridLayout* grid : {home, guest}) {
        grid->setVerticalSpacing(2);
        grid->setHorizontalSpacing(4);
        grid->setContentsMargins(6, 4, 6, 6);
    }
    home->addWidget(HomeNrL, 0, 0);
    home->addWidget(HomeNameL, 0, 1);
    // The foul header spans two columns, over the foul field and its up-down; on the guest side it
    // spans columns 1 and 2 for the same pair.
    home->addWidget(HomeFoulL, 0, 2, 1, 2);
    guest->addWidget(GuestFoulL, 0, 1, 1, 2);
    guest->addWidget(GuestNameL, 0, 3);
    guest->addWidget(GuestNrL, 0, 4);
    QList<QWidget*> homeOrder, guestOrder;
    for (int n = 1; n <= kPlayerRows; ++n) {
        const PlayerRow h{HomeNrE[n], HomeNameE[n], HomeFoulE[n], HomeFoulUD[n], DeleteFoulsHomePlayer[n]};
        const PlayerRow g{GuestNrE[n], GuestNameE[n], GuestFoulE[n], GuestFoulUD[n], DeleteFoulsGuestPlayer[n]};
        shapeRow(h);
        shapeRow(g);
        // Grid row n holds player n, because row 0 is the header. With 18 players the rows run 1
        // to 18.
        home->addWidget(h.nr, n, 0);
        home->addWidget(h.name, n, 1);
        home->addWidget(h.foul, n, 2);
        home->addWidget(h.upDown, n, 3);
        home->addWidget(h.del, n, 4);
        guest->addWidget(g.del, n, 0);
        guest->addWidget(g.foul, n, 1);
        guest->addWidget(g.upDown, n, 2);
        guest->addWidget(g.name, n, 3);
        guest->addWidget(g.nr, n, 4);
        // The up-downs stay out of the focus order. Guest rows enter it mirrored, "D" first and
        // number last, matching their columns.
        homeOrder << h.nr << h.name << h.foul << h.del;
        guestOrder << g.del << g.foul << g.name << g.nr;
    }
    // The name column takes the spare width. The empty stretch row below the last player (row 19
    // with 18 players) takes the spare height, so the rows stay packed at the top.
    home->setColumnStretch(1, 1);
    guest->setColumnStretch(3, 1);
    home->setRowStretch(kPlayerRows + 1, 1);
    guest->setRowStretch(kPlayerRows + 1, 1);
    HomeGB->setMaximumHeight(kPlayerGroupMaxHeight);
    GuestGB->setMaximumHeight(kPlayerGroupMaxHeight);

    // Between the teams: their running penalties, the foul type, deleting.
    penaltyGroup(FoulsHomeGB, FoulsHomeNr1, FoulsHomeTime1, FoulsHomeNr2, FoulsHomeTime2, TeamFoulsHomeL);
    penaltyGroup(FoulsGuestGB, FoulsGuestNr1, FoulsGuestTime1, FoulsGuestNr2, FoulsGuestTime2, TeamFoulsGuestL);
    auto* foulType = new QVBoxLayout(FoulTypeGB);
    foulType->addWidget(Foul20secRB);
    foulType->addWidget(Foul4minRB);
    Foul20secRB->setChecked(true); // once in its group: it excludes its siblings
    auto* middle = new QVBoxLayout;
    middle->addWidget(FoulsHomeGB);
    middle->addWidget(FoulsGuestGB);
    middle->addWidget(FoulTypeGB);
    middle->addWidget(DelAllHomeFouls);
    middle->addWidget(DelAllGuestFouls);
    middle->addStretch(1);

    auto* teams = new QHBoxLayout;
    // Both groups share the width equally and sit at the top, since they are capped at
    // kPlayerGroupMaxHeight.
    teams->addWidget(HomeGB, 1, Qt::AlignTop);
    teams->addLayout(middle);
    teams->addWidget(GuestGB, 1, Qt::AlignTop);

    auto* page = new QVBoxLayout(DataTS);
    page->addLayout(top);
    page->addLayout(teams, 1);

    // Final tab order: home rows, then the foul type and delete buttons of the middle column, then
    // the guest rows. This follows the top row added earlier.
    m_focusOrder << homeOrder << Foul20secRB << Foul4minRB << DelAllHomeFouls << DelAllGuestFouls << guestOrder;
}

} // namespace vistrel::console
