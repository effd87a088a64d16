#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "level/level.h"

namespace tibo::editor {

// The undo and redo steps of the level. A step is whatever changed the level between two looks
// at it (once a frame): a placed object, a moved start or goal, a resize, a colour, the gravity,
// the next level, a delete, New or Load. Each step keeps the whole level as it was before, so an
// undo gives back entries above the counts too. The oldest steps go past MaxSteps, or when the
// levels kept hold more than MaxBytes (only levels with texts of many thousand characters come
// near it; the latest step always stays). When memory runs short the oldest steps go too, as
// many as it takes; only when none is left to give does a step throw std::bad_alloc.
struct EditHistory {
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t MaxBytes = std::size_t{256} << 20;

  std::deque<Level> undoSteps;   // the level before each step, the latest last
  std::vector<Level> redoSteps;  // the level after each undone step, the latest undone last
  Level known;                   // the level as the latest step left it
  std::size_t bytesKept = 0;     // what the levels of both lists hold, about

  bool operator==(const EditHistory&) const = default;
};

// About what a level holds in memory.
std::size_t levelBytes(const Level& level);

// Starts the history on `level` with no steps.
void startHistory(EditHistory& history, const Level& level);
// Makes a step of a change since the last look; answers whether there was one. A new step ends
// the steps that could be redone.
bool noteChange(EditHistory& history, const Level& level);
// Takes `level` one step back or forward; answers false (and leaves it) when there is none.
bool undoStep(EditHistory& history, Level& level);
bool redoStep(EditHistory& history, Level& level);

}  // namespace tibo::editor
