#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "pc/keyboard.h"

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

// The steps of runTools, in the order it calls them.
void runToolKeys(pc::Machine& machine, EditorState& state);
void drawStartMarker(pc::Machine& machine, const EditorState& state);
void pickUpStartMarker(pc::Machine& machine, EditorState& state);
void runGoal(pc::Machine& machine, EditorState& state);
void runWarpTool(pc::Machine& machine, EditorState& state);
void runStartTool(pc::Machine& machine, EditorState& state);
void runTextTool(pc::Machine& machine, EditorState& state);
void runPlatformTool(pc::Machine& machine, EditorState& state);
void runWallTool(pc::Machine& machine, EditorState& state);
void runSelectTool(pc::Machine& machine, EditorState& state);

// Level position under the working pointer.
inline int16_t pointerLevelX(const EditorState& state) {
  return static_cast<int16_t>(state.scrollX + state.mouse.x);
}
inline int16_t pointerLevelY(const EditorState& state) {
  return static_cast<int16_t>(state.scrollY + state.mouse.y);
}
// Whether that position fits the level file's 16-bit numbers; a tool places nothing where not.
inline bool pointerInRange(const EditorState& state) {
  return fitsInt16(static_cast<long>(state.scrollX) + state.mouse.x) &&
         fitsInt16(static_cast<long>(state.scrollY) + state.mouse.y);
}

inline bool escPressed(const EditorState& state) {
  return state.frameKey == pc::KeyEsc;
}

// The next free entry of a table, counted in; nullptr when the table is full, so a 101st object
// is never placed, and the tool bar says why ("At most 100 platforms"). A negative count read from
// a file counts as an empty table.
template <typename Entry>
Entry* appendEntry(EditorState& state, std::array<Entry, MaxObjectsPerKind>& table, int16_t& count,
                   std::string_view kinds) {
  if (count >= MaxObjectsPerKind) {
    state.message = "At most " + std::to_string(MaxObjectsPerKind) + " " + std::string(kinds);
    return nullptr;
  }
  if (count < 0) count = 0;
  return &table[count++];
}

}  // namespace tibo::editor
