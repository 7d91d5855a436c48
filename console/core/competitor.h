#pragma once
// One competitor of the network display's data. The console keeps 1,000 of
// them, indexed by the competitor number of the records; the network-display
// input fills them.

#include <QString>

namespace vistrel::console {

inline constexpr int CompetitorCount = 1000;

struct TCompetitor {
    QString FirstName;
    QString LastName;
    QString Code;
    qint32 Birthday = 0; // year * 65536 + month * 256 + day
    QString Nation;      // also the file name of the nation's flag
    QString Gender;
    QString TeamName;
    QString Class;
    QString ClubName;
    QString RelayName;
    QString HorseName;
    QString Sponsor;

    // Every string empty, Birthday 0.
    void Reset() { *this = TCompetitor{}; }
};

} // namespace vistrel::console
