// Export tab: for each value that can be written to a one-line text file, a
// check box that enables it and the edit with the file's name.
#include "console/form1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace vistrel::console {

// Lays out the twelve export rows in a grid on the Export tab and adds them to the focus order.
void TForm1::buildExportTab() {
    struct Pair {
        QCheckBox** box;
        QLineEdit** edit;
        const char* name; // prefix of both names
        const char* file; // the file name a first start stores
    };
    // Each row's controls are found by name prefix plus "CB" or "E", e.g. "ExportTime" gives
    // ExportTimeCB and ExportTimeE.
    const std::array<Pair, 12> pairs = {{
        {&ExportTimeCB, &ExportTimeE, "ExportTime", "time.txt"},
        {&ExportHomeScoreCB, &ExportHomeScoreE, "ExportHomeScore", "ScoreHome.txt"},
        {&ExportGuestScoreCB, &ExportGuestScoreE, "ExportGuestScore", "ScoreGuest.txt"},
        {&ExportPeriodCB, &ExportPeriodE, "ExportPeriod", "Period.txt"},
        {&ExportFoulPlayerHome1CB, &ExportFoulPlayerHome1E, "ExportFoulPlayerHome1", "FoulPlayerHome1.txt"},
        {&ExportFoulTimeHome1CB, &ExportFoulTimeHome1E, "ExportFoulTimeHome1", "FoulTimeHome1.txt"},
        {&ExportFoulPlayerHome2CB, &ExportFoulPlayerHome2E, "ExportFoulPlayerHome2", "FoulPlayerHome2.txt"},
        {&ExportFoulTimeHome2CB, &ExportFoulTimeHome2E, "ExportFoulTimeHome2", "FoulTimeHome2.txt"},
        {&ExportFoulPlayerGuest1CB, &ExportFoulPlayerGuest1E, "ExportFoulPlayerGuest1", "FoulPlayerGuest1.txt"},
        {&ExportFoulTimeGuest1CB, &ExportFoulTimeGuest1E, "ExportFoulTimeGuest1", "FoulTimeGuest1.txt"},
        {&ExportFoulPlayerGuest2CB, &ExportFoulPlayerGuest2E, "ExportFoulPlayerGuest2", "FoulPlayerGuest2.txt"},
        {&ExportFoulTimeGuest2CB, &ExportFoulTimeGuest2E, "ExportFoulTimeGuest2", "FoulTimeGuest2.txt"},
    }};
    auto* grid = new QGridLayout(ExportTS);
    grid->setHorizontalSpacing(12);
    int row = 0;
    for (const Pair& p : pairs) {
        *p.box = take<QCheckBox>(QString::fromLatin1(p.name) + QStringLiteral("CB"));
        *p.edit = take<QLineEdit>(QString::fromLatin1(p.name) + QStringLiteral("E"));
        (*p.edit)->setText(QString::fromLatin1(p.file));
        grid->addWidget(*p.box, row, 0);
        grid->addWidget(*p.edit, row, 1);
        // Focus goes box then edit within a row, row by row.
        m_focusOrder << *p.box << *p.edit;
        ++row;
    }
    // Column 1 keeps at least 320 pixels; the empty stretching column 2 takes any extra width, and
    // the stretch on the row after the last one keeps the rows packed at the top.
    grid->setColumnMinimumWidth(1, 320);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

} // namespace vistrel::console
