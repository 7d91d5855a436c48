// The Serial tab as the Master and ZRQ inputs see it: the result grid, the
// current time, the lane names and the orientation; and the change handler
// of its free texts and lane names.
#include "common/regtools.h"
#include "console/core/settings_table.h"
#include "console/form1.h"
#include "console/form1_hosts.h"
#include "console/radio_group.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace vistrel::console {

namespace {

QLabel* serialGridCell(TForm1& form, GridColumn column, int lane) {
    if (lane < 1 || lane > TForm1::kGridRows)
        return nullptr;
    switch (column) {
    case GridColumn::Rank:
        return form.RankCL[lane];
    case GridColumn::Lane:
        return form.LaneCL[lane];
    case GridColumn::Time:
        return form.TimeCL[lane];
    }
    return nullptr;
}

} // namespace

// The Serial tab's twelve edits in field order: the two free texts, then
// the lane names of lanes 1 to 10.
std::array<QLineEdit*, 12> TForm1::laneTextEdits() const {
    return {MasterText1E,  MasterText2E,  CompetitorL1E, CompetitorL2E, CompetitorL3E, CompetitorL4E,
            CompetitorL5E, CompetitorL6E, CompetitorL7E, CompetitorL8E, CompetitorL9E, CompetitorL10E};
}

void TForm1::Hosts::setGridText(GridColumn column, int row, const QString& text) {
    if (QLabel* cell = serialGridCell(m_form, column, row))
        cell->setText(text);
}

void TForm1::Hosts::setCurrentTime(const QString& text) {
    m_form.MasterTimeL->setText(text);
}

QString TForm1::Hosts::laneName(int lane) const {
    const auto edits = m_form.laneTextEdits();
    return lane >= 1 && lane <= 10 ? edits[lane + 1]->text() : QString();
}

bool TForm1::Hosts::rankOriented() const {
    return m_form.ZRQOrientationGB->itemIndex() != 0;
}

// A free text or lane name changed (by the operator or by a mode restoring
// it): stored under the Master mode's key while that mode is checked, else
// under the ZRQ key; the free texts go to labels 0 and 1, a lane name to
// its label only outside the Master mode and while the rows are lane
// oriented.
void TForm1::MasterTextChange(QObject* sender) {
    const auto edits = laneTextEdits();
    const auto it = std::find(edits.begin(), edits.end(), sender);
    if (it == edits.end())
        return;
    const bool master = MasterModeRB->isChecked();
    const LaneTextChange change =
        laneTextChange(int(it - edits.begin()), (*it)->text(), master, ZRQOrientationGB->itemIndex() != 0);
    if (RegTools)
        RegTools->WriteString(settingsKeyPath(master ? SettingsKey::Master : SettingsKey::Zrq), change.valueName,
                              (*it)->text());
    if (change.command)
        SendDisplayCommand(*change.command);
}

} // namespace vistrel::console
