#pragma once

// The programs' icons, drawn with the game's own pictures: Tibo as DrawTibo draws him on the
// emulated PC's page, standing on a platform (the game) or beside a wall (the editor), taken from
// the page with its tall pixels made square again (a page pixel is 2.4 times as tall as wide on
// the 4:3 screen) and smoothed into a square of the size asked for, on a rounded backdrop in the
// level's background colour; outside the backdrop the icon is transparent.

#include <cstdint>
#include <vector>

namespace tibo::tibo_icon {

enum class IconKind { Game, Editor };

inline constexpr int SmallestIcon = 16;
inline constexpr int LargestIcon = 1024;

// size x size pixels as 0xRRGGBBAA, row by row. Throws std::invalid_argument for a size outside
// SmallestIcon..LargestIcon.
std::vector<uint32_t> drawIcon(IconKind kind, int size);

}  // namespace tibo::tibo_icon
