#pragma once
// The Serial tab as the Master and ZRQ inputs see it: the result grid (one
// row per lane or rank 1..8), the current time, the lane-name edits and the
// orientation group, and the sender of their display commands. The form
// implements it; tests and benchmarks put a recorder in its place.

#include <QString>

namespace vistrel::console {

// The columns of the Serial tab's result grid.
enum class GridColumn { Rank, Lane, Time };

class SerialTabView {
public:
    virtual ~SerialTabView() = default;
    // One display command to the sender (SendDisplayCommand).
    virtual void send(const QString& command) = 0;
    // A cell of the result grid: RankCL, LaneCL or TimeCL followed by the
    // row 1..8.
    virtual void setGridText(GridColumn column, int row, const QString& text) = 0;
    // The current (running) time: MasterTimeL.
    virtual void setCurrentTime(const QString& text) = 0;
    // The text of the lane-name edit of a lane 1..10 (CompetitorL<lane>E).
    virtual QString laneName(int lane) const = 0;
    // ZRQOrientationGB shows "Rank oriented" (any item but 0).
    virtual bool rankOriented() const = 0;
};

} // namespace vistrel::console
