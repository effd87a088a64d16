#pragma once

#include "level/level.h"

namespace tibo::editor {

// Removes the object drawn topmost at level point (x, y) among the walls, platforms, texts and
// warps (a warp's entry ring or its destination), in the view's drawing order: the last wall
// first, the first warp last. The entries after it move up one, keeping their order; the entry
// that falls free is emptied. Answers whether one was removed.
//
// A rectangle covers its two corners and what lies between; a text its glyph boxes (8 x 8 pixels,
// one column right and one row down of its point per glyph); a ring the ellipse of x-radius 10 and
// y-radius 4 that the circle of radius 10 draws.
bool deleteObjectAt(Level& level, int x, int y);

}  // namespace tibo::editor
