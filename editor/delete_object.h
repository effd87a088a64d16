#pragma once

#include "level/level.h"

namespace tibo::editor {

// Removes the object drawn topmost at level point (x, y) among the walls, platforms, texts and
// warps (objectAt without the markers, object_hits.h); the entries after it move up one, keeping
// their order. Answers whether one was removed.
bool deleteObjectAt(Level& level, int x, int y);

}  // namespace tibo::editor
