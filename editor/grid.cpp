#include "editor/grid.h"

#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

constexpr int DotColour = 8;
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 200;

// The first grid line at or after `scroll`, as a screen position.
int firstGridLine(int scroll) {
  const int remainder = ((scroll % GridStep) + GridStep) % GridStep;
  return remainder == 0 ? 0 : GridStep - remainder;
}

}  // namespace

int16_t snapToGrid(int16_t value) {
  const long half = GridStep / 2;
  long snapped = value >= 0 ? (value + half) / GridStep * GridStep
                            : -((-static_cast<long>(value) + half) / GridStep * GridStep);
  if (!fitsInt16(snapped)) snapped += snapped > 0 ? -GridStep : GridStep;
  return static_cast<int16_t>(snapped);
}

int16_t onGrid(const EditorState& state, int16_t value) {
  return state.grid ? snapToGrid(value) : value;
}

int16_t placedLevelX(const EditorState& state) {
  return onGrid(state, pointerLevelX(state));
}

int16_t placedLevelY(const EditorState& state) {
  return onGrid(state, pointerLevelY(state));
}

void drawGridDots(pc::Machine& machine, const EditorState& state) {
  if (!state.grid) return;
  for (int y = firstGridLine(state.scrollY); y < ViewHeight; y += GridStep) {
    for (int x = firstGridLine(state.scrollX); x < ViewWidth; x += GridStep) {
      machine.pixel(x, y, DotColour);
    }
  }
}

}  // namespace tibo::editor
