#pragma once
// What a language reload keeps of the run it tears down and builds again:
// the game goes on (the running exclusions with their count-down, the main
// game packet's memories) and the insert picture stays as the displays
// show it. Each part is there when the old run had it.

#include "console/core/exclusions.h"
#include "console/core/foul_countdown.h"
#include "console/core/insert_picture.h"
#include "console/form1.h"
#include "console/inputs/main_game_packet.h"

#include <optional>

namespace vistrel::console {

struct TForm1::KeptRun {
    std::optional<Exclusions::Kept> exclusions;
    std::optional<FoulCountdown::Kept> countdown;
    std::optional<MainGameMemory> packet;
    std::optional<InsertPicture::Kept> insert;
    QString insertFileNameShown;
};

} // namespace vistrel::console
