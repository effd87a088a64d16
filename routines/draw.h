#pragma once

#include <string_view>

namespace tibo::pc {
class Machine;
}

namespace tibo::routines {

// Which program's leg table DrawTibo uses.
enum class Legs { Game, Editor };

void DrawText(pc::Machine& machine, std::string_view text, int x, int y, int colour);
void DrawTibo(pc::Machine& machine, int x, int y, int facing, int frame, int colour, Legs legs);
void DrawPlatform(pc::Machine& machine, int x1, int y1, int x2, int y2);
void DrawWall(pc::Machine& machine, int x1, int y1, int x2, int y2);
void DrawGoal(pc::Machine& machine, float x, float y);
// A warp's entry as both programs show it: a light-blue disc with blue and magenta rings.
void DrawWarp(pc::Machine& machine, int x, int y);
// Spends floor(count) passes (none below 1) of the backend's delay quantum in one sleep.
void DelayLoop(pc::Machine& machine, float count);

}  // namespace tibo::routines
