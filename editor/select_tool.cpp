// The Select tool: a left press selects the topmost object under the pointer (the goal flag and
// the start marker first, then in Del's order); dragging moves it, or, from within 4 pixels of a
// platform's or wall's corner, resizes it with its corners put in order. The drag is one undo
// step (the frame's end notes no change while it lasts).
#include <algorithm>
#include <array>
#include <string>

#include "editor/display_rules.h"
#include "editor/grid.h"
#include "editor/object_hits.h"
#include "editor/selection.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

constexpr int ToolBarBottom = 9;
constexpr int CornerReach = 4;
constexpr int SelectionColour = 14;
constexpr int BackwardsColour = 12;

bool isRectangle(ObjectKind kind) {
  return kind == ObjectKind::Wall || kind == ObjectKind::Platform;
}

// The corner of `points` within reach of (x, y), as the opposite corner that stays put.
std::optional<std::pair<int16_t, int16_t>> fixedCornerNear(const ObjectPoints& points, int x,
                                                           int y) {
  for (const int16_t cornerX : {points.x1, points.x2}) {
    for (const int16_t cornerY : {points.y1, points.y2}) {
      if (std::abs(x - cornerX) <= CornerReach && std::abs(y - cornerY) <= CornerReach) {
        return std::pair{cornerX == points.x1 ? points.x2 : points.x1,
                         cornerY == points.y1 ? points.y2 : points.y1};
      }
    }
  }
  return std::nullopt;
}

// A rectangle, the last drawn first, one of whose corners is within reach.
std::optional<ObjectRef> rectangleByCorner(const Level& level, int x, int y) {
  const auto search = [&](ObjectKind kind, int count) -> std::optional<ObjectRef> {
    for (int i = inUse(count) - 1; i >= 0; --i) {
      const ObjectRef ref{kind, i};
      if (fixedCornerNear(pointsOf(level, ref), x, y)) return ref;
    }
    return std::nullopt;
  };
  if (auto wall = search(ObjectKind::Wall, level.header.wallCount)) return wall;
  return search(ObjectKind::Platform, level.header.platformCount);
}

void beginDrag(EditorState& state) {
  SelectState& select = state.select;
  if (state.mouse.y <= ToolBarBottom || !pointerInRange(state)) return;
  const int16_t x = pointerLevelX(state);
  const int16_t y = pointerLevelY(state);
  std::optional<ObjectRef> hit;
  if (select.selected && isRectangle(select.selected->kind) &&
      fixedCornerNear(pointsOf(state.level, *select.selected), x, y)) {
    hit = select.selected;
  }
  if (!hit) hit = objectAt(state.level, x, y, true);
  if (!hit) hit = rectangleByCorner(state.level, x, y);
  select.selected = hit;
  if (!hit) return;
  SelectDrag& drag = select.drag;
  drag = SelectDrag{SelectDrag::Mode::Move, *hit, pointsOf(state.level, *hit), x, y};
  if (!isRectangle(hit->kind)) return;
  if (const auto fixed = fixedCornerNear(drag.start, x, y)) {
    drag.mode = SelectDrag::Mode::Resize;
    drag.fixedX = fixed->first;
    drag.fixedY = fixed->second;
  }
}

std::optional<ObjectPoints> moved(const EditorState& state, const SelectDrag& drag) {
  const ObjectPoints& from = drag.start;
  long dx = static_cast<long>(pointerLevelX(state)) - drag.pressX;
  long dy = static_cast<long>(pointerLevelY(state)) - drag.pressY;
  const long x1 = from.x1 + dx;
  const long y1 = from.y1 + dy;
  if (!fitsInt16(x1) || !fitsInt16(y1)) return std::nullopt;
  // The first point lands on the grid; the others keep their distance from it.
  dx = onGrid(state, static_cast<int16_t>(x1)) - from.x1;
  dy = onGrid(state, static_cast<int16_t>(y1)) - from.y1;
  const long x2 = from.x2 + dx;
  const long y2 = from.y2 + dy;
  if (!fitsInt16(x2) || !fitsInt16(y2)) return std::nullopt;
  return ObjectPoints{static_cast<int16_t>(from.x1 + dx), static_cast<int16_t>(from.y1 + dy),
                      static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
}

ObjectPoints resized(const EditorState& state, const SelectDrag& drag) {
  const int16_t x = placedLevelX(state);
  const int16_t y = placedLevelY(state);
  return {std::min(x, drag.fixedX), std::min(y, drag.fixedY), std::max(x, drag.fixedX),
          std::max(y, drag.fixedY)};
}

void followDrag(EditorState& state) {
  const SelectDrag& drag = state.select.drag;
  if (!pointerInRange(state) || !objectExists(state.level, drag.object)) return;
  // Back where it was pressed, the object is as it was: a click changes nothing.
  if (pointerLevelX(state) == drag.pressX && pointerLevelY(state) == drag.pressY) {
    setPoints(state.level, drag.object, drag.start);
    return;
  }
  if (drag.mode == SelectDrag::Mode::Resize) {
    setPoints(state.level, drag.object, resized(state, drag));
  } else if (const auto points = moved(state, drag)) {
    setPoints(state.level, drag.object, *points);
  }
}

void outline(pc::Machine& machine, const EditorState& state, const ObjectPoints& box, int margin,
             int colour) {
  machine.box(box.x1 - state.scrollX - margin, box.y1 - state.scrollY - margin,
              box.x2 - state.scrollX + margin, box.y2 - state.scrollY + margin, colour);
}

// Platforms and walls whose corners run right-to-left or bottom-to-top: Tibo passes through them.
void outlineBackwardsRectangles(pc::Machine& machine, const EditorState& state) {
  const auto outlineTable = [&](ObjectKind kind, int count) {
    for (int i = 0; i < inUse(count); ++i) {
      const ObjectRef ref{kind, i};
      const ObjectPoints p = pointsOf(state.level, ref);
      if (p.x1 > p.x2 || p.y1 > p.y2)
        outline(machine, state, extentOf(state.level, ref), 1, BackwardsColour);
    }
  };
  outlineTable(ObjectKind::Platform, state.level.header.platformCount);
  outlineTable(ObjectKind::Wall, state.level.header.wallCount);
}

std::string pointText(long x, long y) {
  return std::to_string(x) + ", " + std::to_string(y);
}

// The level point a press would place there: the pointer's, on the grid while it is on.
std::string pointerText(const EditorState& state) {
  if (state.grid && pointerInRange(state)) {
    return pointText(placedLevelX(state), placedLevelY(state));
  }
  return pointText(static_cast<long>(state.scrollX) + state.mouse.x,
                   static_cast<long>(state.scrollY) + state.mouse.y);
}

std::string selectionText(const Level& level, ObjectRef ref) {
  constexpr std::array<const char*, 7> Names{"Wall", "Platform", "Text", "Warp",
                                             "Warp", "Start",    "Goal"};
  std::string text = Names[static_cast<int>(ref.kind)];
  if (ref.kind != ObjectKind::Start && ref.kind != ObjectKind::Goal) {
    text += " " + std::to_string(ref.index + 1);
  }
  if (ref.kind == ObjectKind::WarpEntry || ref.kind == ObjectKind::WarpDestination) {
    const Warp& warp = level.warps[ref.index];
    return text + ": " + pointText(warp.x, warp.y) + " to " + pointText(warp.destX, warp.destY);
  }
  const ObjectPoints p = pointsOf(level, ref);
  text += ": " + pointText(p.x1, p.y1);
  if (isRectangle(ref.kind)) text += " - " + pointText(p.x2, p.y2);
  return text;
}

void endSelecting(SelectState& select) {
  select.selected.reset();
  select.drag = SelectDrag{};
}

}  // namespace

void runSelectTool(pc::Machine& machine, EditorState& state) {
  SelectState& select = state.select;
  const bool left = state.mouse.left != 0;
  const bool pressed = left && !select.leftWasDown;
  select.leftWasDown = left;
  if (state.tools.select && escPressed(state)) state.tools.select = false;
  if (!state.tools.select) {
    endSelecting(select);
    return;
  }
  if (select.selected && !objectExists(state.level, *select.selected)) endSelecting(select);
  if (pressed) {
    beginDrag(state);
  } else if (left && select.dragging()) {
    followDrag(state);
  }
  if (!left) select.drag = SelectDrag{};

  outlineBackwardsRectangles(machine, state);
  if (select.selected) {
    outline(machine, state, extentOf(state.level, *select.selected), 3, SelectionColour);
  }
  drawToolLabel(machine, "Select " + pointerText(state));
  if (select.selected) drawToolLabel(machine, selectionText(state.level, *select.selected), 1);
}

}  // namespace tibo::editor
