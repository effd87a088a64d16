#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "level/level.h"

namespace tibo::editor {

// About what a level holds in memory.
std::size_t levelBytes(const Level& level);

// The undo and redo steps of the level. A step is whatever changed the level between two looks
// at it (once a frame): a placed object, a moved start or goal, a resize, a colour, the gravity,
// the next level, a delete, New or Load. Each step keeps the whole level as it was before, so an
// undo gives back entries above the counts too. The oldest steps go past MaxSteps, or when the
// levels kept hold more than MaxBytes (only levels with texts of many thousand characters come
// near it; the latest step always stays). When memory runs short the oldest steps go too, as
// many as it takes, and a step leaves room for the editor's own copies of the level; only when
// no step is left to give does a step throw std::bad_alloc.
class EditHistory {
 public:
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t MaxBytes = std::size_t{256} << 20;

  // The history of `level` with no steps.
  explicit EditHistory(const Level& level = Level{}) : known_(level) {}

  // Makes a step of a change since the last look; answers whether there was one. A new step ends
  // the steps that could be redone.
  bool noteChange(const Level& level);
  // Takes `level` one step back or forward; answers false (and leaves it) when there is none. A
  // change not yet noted becomes a step first.
  bool undo(Level& level);
  bool redo(Level& level);

  std::size_t undoCount() const { return undoSteps_.size(); }
  std::size_t redoCount() const { return redoSteps_.size(); }
  // What the levels of both lists hold, about.
  std::size_t bytesKept() const { return bytesKept_; }

  bool operator==(const EditHistory&) const = default;

 private:
  template <typename From, typename To>
  bool takeStep(Level& level, From& from, To& to);
  void dropOldestUndo();
  bool dropForMemory();
  template <typename Action>
  auto withRoomFromOldSteps(Action action);
  void leaveWorkingRoom(const Level& level);

  std::deque<Level> undoSteps_;   // the level before each step, the latest last
  std::vector<Level> redoSteps_;  // the level after each undone step, the latest undone last
  Level known_;                   // the level as the latest step left it
  std::size_t bytesKept_ = 0;     // levelBytes of every level in both lists
};

}  // namespace tibo::editor
