#pragma once

#include <string_view>

namespace tibo::kit {

class Machine;

// Which program's leg table DrawTibo uses.
enum class Legs { Game, Editor };

void DrawText(Machine& machine, std::string_view text, int x, int y, int colour);
void DrawTibo(Machine& machine, int x, int y, int facing, int frame, int colour, Legs legs);
void DrawPlatform(Machine& machine, int x1, int y1, int x2, int y2);
void DrawWall(Machine& machine, int x1, int y1, int x2, int y2);
void DrawGoal(Machine& machine, float x, float y);
// A warp's entry as both programs show it: a light-blue disc with blue and magenta rings.
void DrawWarp(Machine& machine, int x, int y);
// Spends floor(count) passes (none below 1) of the backend's delay quantum in one sleep.
void DelayLoop(Machine& machine, float count);

}  // namespace tibo::kit
