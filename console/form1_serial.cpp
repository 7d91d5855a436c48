// Serial tab: the free texts, the result grid of eight lanes with the lane
// names, the running time and the orientation of the ZRQ rows.
#include "console/form1.h"

#include "console/radio_group.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vistrel::console {

namespace {

// The grid's values as the console shows them while it runs: large, the
// times in a fixed-width face.
void gridFont(QLabel* label, bool time) {
    // Starts from the label's own font, so any other attributes carry over; every grid cell ends
    // at 14 points.
    QFont font = label->font();
    if (time) {
        font.setFamily(QStringLiteral("Courier New"));
        // If the named family is missing, the monospace hint lets Qt choose another fixed-width
        // face.
        font.setStyleHint(QFont::Monospace);
        font.setBold(true);
    }
    font.setPointSize(14);
    label->setFont(font);
}

} // namespace

// Takes the Serial tab's widgets by object name, then lays them out: the two free texts on top,
// and below them the result grid beside the orientation box. It also appends to m_focusOrder in
// this order: texts, lane names row by row, then orientation buttons. Grid row 0 holds the
// headers, rows 1 to kGridRows hold the lanes, and the row after them holds the master time.
void TForm1::buildSerialTab() {
    RankL = take<QLabel>("RankL");
    LaneL = take<QLabel>("LaneL");
    CompetitorL = take<QLabel>("CompetitorL");
    TimeL = take<QLabel>("TimeL");
    // The cell arrays are indexed from 1, matching the grid rows.
    for (int n = 1; n <= kGridRows; ++n) {
        RankCL[n] = take<QLabel>(QStringLiteral("RankCL%1").arg(n));
        LaneCL[n] = take<QLabel>(QStringLiteral("LaneCL%1").arg(n));
        TimeCL[n] = take<QLabel>(QStringLiteral("TimeCL%1").arg(n));
    }
    MasterTimeL = take<QLabel>("MasterTimeL");
    MasterText1E = take<QLineEdit>("MasterText1E");
    MasterText2E = take<QLineEdit>("MasterText2E");
    CompetitorL1E = take<QLineEdit>("CompetitorL1E");
    CompetitorL2E = take<QLineEdit>("CompetitorL2E");
    CompetitorL3E = take<QLineEdit>("CompetitorL3E");
    CompetitorL4E = take<QLineEdit>("CompetitorL4E");
    CompetitorL5E = take<QLineEdit>("CompetitorL5E");
    CompetitorL6E = take<QLineEdit>("CompetitorL6E");
    CompetitorL7E = take<QLineEdit>("CompetitorL7E");
    CompetitorL8E = take<QLineEdit>("CompetitorL8E");
    CompetitorL9E = take<QLineEdit>("CompetitorL9E");
    CompetitorL10E = take<QLineEdit>("CompetitorL10E");
    ZRQOrientationGB = take<TRadioGroup>("ZRQOrientationGB");
    // The orientation starts on its first item.
    ZRQOrientationGB->setItemIndex(0);

    // Index 0 is a placeholder, so laneNames[n] lines up with grid row n for the eight lanes.
    const std::array<QLineEdit*, kGridRows + 1> laneNames = {nullptr,       CompetitorL1E, CompetitorL2E,
                                                             CompetitorL3E, CompetitorL4E, CompetitorL5E,
                                                             CompetitorL6E, CompetitorL7E, CompetitorL8E};

    auto* texts = new QHBoxLayout;
    texts->addWidget(MasterText1E, 1);
    texts->addWidget(MasterText2E, 1);
    m_focusOrder << MasterText1E << MasterText2E;

    auto* grid = new QGridLayout;
    // Horizontal spacing of 14 and vertical spacing of 4 between grid cells.
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    grid->addWidget(RankL, 0, 0);
    grid->addWidget(LaneL, 0, 1);
    grid->addWidget(CompetitorL, 0, 2);
    grid->addWidget(TimeL, 0, 3);
    for (int n = 1; n <= kGridRows; ++n) {
        gridFont(RankCL[n], false);
        gridFont(LaneCL[n], false);
        gridFont(TimeCL[n], true);
        // Received text is shown as it is, never as markup.
        for (QLabel* cell : {RankCL[n], LaneCL[n], TimeCL[n]})
            cell->setTextFormat(Qt::PlainText);
        RankCL[n]->setAlignment(Qt::AlignCenter);
        LaneCL[n]->setAlignment(Qt::AlignCenter);
        grid->addWidget(RankCL[n], n, 0);
        grid->addWidget(LaneCL[n], n, 1);
        grid->addWidget(laneNames[n], n, 2);
        grid->addWidget(TimeCL[n], n, 3);
        m_focusOrder << laneNames[n];
    }
    gridFont(MasterTimeL, true);
    MasterTimeL->setTextFormat(Qt::PlainText);
    // The master time sits under the last lane's time, in column 3, in a row at least 40 high.
    grid->addWidget(MasterTimeL, kGridRows + 1, 3);
    grid->setRowMinimumHeight(kGridRows + 1, 40);
    // The lane name column takes all spare width and is never narrower than 260.
    grid->setColumnMinimumWidth(2, 260);
    grid->setColumnStretch(2, 1);

    // Lanes 9 and 10 keep their names but have no row in the grid.
    CompetitorL9E->setParent(Master);
    CompetitorL10E->setParent(Master);
    CompetitorL9E->hide();
    CompetitorL10E->hide();

    ZRQOrientationGB->setMinimumWidth(160);
    auto* orientation = new QVBoxLayout;
    orientation->addWidget(ZRQOrientationGB);
    orientation->addStretch(1);
    // Each orientation button joins the focus order separately.
    for (int i = 0; i < ZRQOrientationGB->count(); ++i)
        m_focusOrder << ZRQOrientationGB->button(i);

    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addSpacing(12);
    body->addLayout(orientation);

    // Passing Master installs this layout on the page; the nested layouts added to it are
    // reparented along with it.
    auto* page = new QVBoxLayout(Master);
    page->addLayout(texts);
    page->addSpacing(8);
    page->addLayout(body);
    page->addStretch(1);
}

} // namespace vistrel::console
