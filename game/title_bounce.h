#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "pc/machine.h"

namespace tibo::game {

// One step of the bouncing title Tibo. The four edge tests run one after the other on the values
// the earlier ones left, so the frame that turns at the bottom or the right also moves back.
void stepTitleBounce(TitleBounce& bounce, int16_t& facing);

// Steps the bounce and draws Tibo where it now is.
void stepAndDrawTitleBounce(pc::Machine& machine, TitleBounce& bounce, int16_t& facing);

}  // namespace tibo::game
