#include "editor/selection_edits.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "editor/editor_state.h"
#include "editor/grid.h"
#include "editor/int16_steps.h"
#include "editor/object_hits.h"
#include "editor/questions.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

constexpr int DuplicateOffset = 20;

CopiedObject entryOf(const Level& level, ObjectRef ref) {
  switch (ref.kind) {
    case ObjectKind::Wall:
      return level.walls[ref.index];
    case ObjectKind::Platform:
      return level.platforms[ref.index];
    case ObjectKind::Text:
      return level.texts[ref.index];
    case ObjectKind::WarpEntry:
    case ObjectKind::WarpDestination:
      return level.warps[ref.index];
    case ObjectKind::Start:
    case ObjectKind::Goal:
      break;
  }
  return std::monostate{};
}

// Moves every point of the entry by (dx, dy); nullopt when one would leave the 16-bit range.
std::optional<int16_t> shifted(int16_t value, long step) {
  const long sum = value + step;
  if (!fitsInt16(sum)) return std::nullopt;
  return static_cast<int16_t>(sum);
}

template <typename Rectangle>
bool shift(Rectangle& r, long dx, long dy) {
  const auto x1 = shifted(r.x1, dx), y1 = shifted(r.y1, dy);
  const auto x2 = shifted(r.x2, dx), y2 = shifted(r.y2, dy);
  if (!x1 || !y1 || !x2 || !y2) return false;
  r = Rectangle{*x1, *y1, *x2, *y2};
  return true;
}

bool shift(LevelText& text, long dx, long dy) {
  const auto x = shifted(text.x, dx), y = shifted(text.y, dy);
  if (!x || !y) return false;
  text.x = *x;
  text.y = *y;
  return true;
}

bool shift(Warp& warp, long dx, long dy) {
  const auto x = shifted(warp.x, dx), y = shifted(warp.y, dy);
  const auto destX = shifted(warp.destX, dx), destY = shifted(warp.destY, dy);
  if (!x || !y || !destX || !destY) return false;
  warp = Warp{*x, *y, *destX, *destY};
  return true;
}

// The point a pasted entry puts at the pointer.
template <typename Rectangle>
std::pair<int16_t, int16_t> topLeft(const Rectangle& r) {
  return {std::min(r.x1, r.x2), std::min(r.y1, r.y2)};
}
std::pair<int16_t, int16_t> topLeft(const LevelText& text) {
  return {text.x, text.y};
}
std::pair<int16_t, int16_t> topLeft(const Warp& warp) {
  return {warp.x, warp.y};
}

// Appends `entry` to its table; answers where it went.
std::optional<ObjectRef> append(EditorState& state, const CopiedObject& copied) {
  Level& level = state.level;
  LevelHeader& header = level.header;
  if (const auto* wall = std::get_if<Wall>(&copied)) {
    if (Wall* entry = appendEntry(state, level.walls, header.wallCount, "walls")) {
      *entry = *wall;
      return ObjectRef{ObjectKind::Wall, header.wallCount - 1};
    }
  } else if (const auto* platform = std::get_if<Platform>(&copied)) {
    if (Platform* entry = appendEntry(state, level.platforms, header.platformCount, "platforms")) {
      *entry = *platform;
      return ObjectRef{ObjectKind::Platform, header.platformCount - 1};
    }
  } else if (const auto* text = std::get_if<LevelText>(&copied)) {
    if (LevelText* entry = appendEntry(state, level.texts, header.textCount, "texts")) {
      *entry = *text;
      return ObjectRef{ObjectKind::Text, header.textCount - 1};
    }
  } else if (const auto* warp = std::get_if<Warp>(&copied)) {
    if (Warp* entry = appendEntry(state, level.warps, header.warpCount, "warps")) {
      *entry = *warp;
      return ObjectRef{ObjectKind::WarpEntry, header.warpCount - 1};
    }
  }
  return std::nullopt;
}

// Places a copy of `object` moved by (dx, dy), selected while the Select tool is on.
void placeCopy(EditorState& state, CopiedObject object, long dx, long dy) {
  const bool fits = std::visit(
      [&](auto& entry) {
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>) {
          return false;
        } else {
          return shift(entry, dx, dy);
        }
      },
      object);
  if (!fits) return;
  const std::optional<ObjectRef> placed = append(state, object);
  if (placed && state.tools.select) state.select.selected = placed;
}

std::optional<ObjectRef> selection(const EditorState& state) {
  const auto& selected = state.select.selected;
  if (!state.tools.select || !selected || !objectExists(state.level, *selected))
    return std::nullopt;
  return selected;
}

}  // namespace

bool deleteSelection(EditorState& state) {
  const std::optional<ObjectRef> selected = selection(state);
  if (!selected) return false;
  removeObject(state.level, *selected);
  forgetSelection(state);
  return true;
}

void duplicateSelection(EditorState& state) {
  if (const std::optional<ObjectRef> selected = selection(state)) {
    placeCopy(state, entryOf(state.level, *selected), DuplicateOffset, DuplicateOffset);
  }
}

void copySelection(EditorState& state) {
  if (const std::optional<ObjectRef> selected = selection(state)) {
    const CopiedObject entry = entryOf(state.level, *selected);
    if (!std::holds_alternative<std::monostate>(entry)) state.select.copied = entry;
  }
}

void pasteCopied(EditorState& state) {
  const CopiedObject& copied = state.select.copied;
  if (std::holds_alternative<std::monostate>(copied) || !pointerInRange(state)) return;
  const auto [x, y] = std::visit(
      [](const auto& entry) -> std::pair<int16_t, int16_t> {
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>) {
          return {0, 0};
        } else {
          return topLeft(entry);
        }
      },
      copied);
  placeCopy(state, copied, static_cast<long>(placedLevelX(state)) - x,
            static_cast<long>(placedLevelY(state)) - y);
}

void editSelectedText(pc::Machine& machine, EditorState& state) {
  const std::optional<ObjectRef> selected = selection(state);
  if (!selected || selected->kind != ObjectKind::Text) return;
  enterPromptScreen(machine);
  // Esc at either question leaves the text as it was.
  std::optional<std::string> typed = readQuotableTextOrEsc(machine, "Enter text:");
  const std::optional<int16_t> colour =
      typed ? readColourOrEsc(machine, "Enter color:") : std::nullopt;
  returnToEditor(machine, state);
  if (!colour) return;
  LevelText& text = state.level.texts[selected->index];
  text.text = std::move(*typed);
  text.color = *colour;
}

void forgetSelection(EditorState& state) {
  state.select.selected.reset();
  state.select.drag = SelectDrag{};
}

}  // namespace tibo::editor
