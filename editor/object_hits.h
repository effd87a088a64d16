#pragma once

#include <optional>

#include "level/level.h"

namespace tibo::editor {

enum class ObjectKind { Wall, Platform, Text, WarpEntry, WarpDestination, Start, Goal };

// One object of the level: an entry of its table by index (0 for the start and the goal, of which
// there is one each).
struct ObjectRef {
  ObjectKind kind = ObjectKind::Wall;
  int index = 0;

  bool operator==(const ObjectRef&) const = default;
};

// The object drawn topmost at level point (x, y) among the walls, platforms, texts and warps (a
// warp's entry ring or its destination), in the view's drawing order: the last wall first, the
// first warp last; with `markers`, the goal flag and the start marker before them all, as they are
// drawn over the level.
//
// A rectangle covers its two corners and what lies between; a text its glyph boxes (8 x 8 pixels,
// one column right and one row down of its point per glyph); a ring the ellipse of x-radius 10 and
// y-radius 4 that the circle of radius 10 draws; the start marker the ellipse its disc of radius 6
// fills; the goal its banner (100 x 10) and its two poles (30 tall).
std::optional<ObjectRef> objectAt(const Level& level, int x, int y, bool markers = false);

// Whether `ref` names an entry in use (the start and the goal always are).
bool objectExists(const Level& level, ObjectRef ref);

// Removes an entry: the entries after it move up one, keeping their order, and the entry that
// falls free is emptied. A warp goes whole, by its entry or its destination. The start and the
// goal are never removed.
void removeObject(Level& level, ObjectRef ref);

}  // namespace tibo::editor
