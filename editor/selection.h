#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "editor/object_hits.h"
#include "level/level.h"

namespace tibo::editor {

// The points that place an object: a rectangle's two corners as stored; one point (x1, y1) for a
// text, a warp's entry or destination, the start and the goal, with (x2, y2) the same.
struct ObjectPoints {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const ObjectPoints&) const = default;
};

ObjectPoints pointsOf(const Level& level, ObjectRef ref);
void setPoints(Level& level, ObjectRef ref, const ObjectPoints& points);

// A level box around what is drawn of the object, for its outline.
ObjectPoints extentOf(const Level& level, ObjectRef ref);

// What Ctrl+C keeps: a copy of a whole entry (a warp with both its ends).
using CopiedObject = std::variant<std::monostate, Wall, Platform, LevelText, Warp>;

// A drag of the Select tool, from the left press to the release.
struct SelectDrag {
  enum class Mode { None, Move, Resize };
  Mode mode = Mode::None;
  ObjectRef object;
  ObjectPoints start;  // the object's points at the press
  int16_t pressX = 0;  // the level point pressed
  int16_t pressY = 0;
  int16_t fixedX = 0;  // a resize's corner that stays, opposite the one dragged
  int16_t fixedY = 0;

  bool operator==(const SelectDrag&) const = default;
};

struct SelectState {
  std::optional<ObjectRef> selected;
  SelectDrag drag;
  bool leftWasDown = false;  // the left button in the frame before, so a press is seen once
  CopiedObject copied;       // kept across New and Load

  bool dragging() const { return drag.mode != SelectDrag::Mode::None; }
  bool operator==(const SelectState&) const = default;
};

}  // namespace tibo::editor
