#pragma once
// The normal font colours of the foul labels ("Color for personal fouls",
// "Color for team fouls"); a design's own foul labels set them.

namespace vistrel::console {

struct FoulColours {
    int PersonalFoulColor = 16777215; // white
    int TeamFoulColor = 0;            // black
};

} // namespace vistrel::console
