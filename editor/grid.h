#pragma once

#include <cstdint>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

inline constexpr int GridStep = 10;

// The nearest multiple of 10 that fits 16 bits (halves away from zero).
int16_t snapToGrid(int16_t value);
// `value` snapped while the grid is on, as it is otherwise.
int16_t onGrid(const EditorState& state, int16_t value);

// The level position under the working pointer where a tool places a point: snapped to the grid
// while it is on.
int16_t placedLevelX(const EditorState& state);
int16_t placedLevelY(const EditorState& state);

// While the grid is on, a dot in dark grey at every grid point of the view.
void drawGridDots(pc::Machine& machine, const EditorState& state);

}  // namespace tibo::editor
