/*
 * Keeps undo and redo as whole levels, found by comparing the level with `known`, its state at the
 * last look. noteChange files the old `known` as an undo step; undo and redo are one takeStep with
 * the two lists swapped. Every push and pop must also adjust bytesKept.
 */
#include "editor/edit_history.h"

#include <utility>

namespace tibo::editor {

namespace {

// Takes the latest level of `from` as the level, keeping the level it replaces on `to`.
template <typename From, typename To>
bool takeStep(EditHistory& history, Level& level, From& from, To& to) {
  // An edit not yet noted becomes a step first: an undo then takes back that edit, while a redo
  // finds its list emptied and answers false.
  noteChange(history, level);
  if (from.empty()) return false;
  // Sizes are taken before the moves below, which may empty the strings they count.
  history.bytesKept += levelBytes(level);
  history.bytesKept -= levelBytes(from.back());
  to.push_back(std::move(level));
  level = std::move(from.back());
  from.pop_back();
  // Otherwise the next noteChange would take this step for a new edit and drop the redo list.
  history.known = level;
  return true;
}

void dropOldestUndo(EditHistory& history) {
  history.bytesKept -= levelBytes(history.undoSteps.front());
  history.undoSteps.pop_front();
}

}  // namespace

std::size_t levelBytes(const Level& level) {
  std::size_t bytes = sizeof(Level) + level.header.nextLevel.size();
  for (const LevelText& text : level.texts) bytes += text.text.size();
  return bytes;
}

void startHistory(EditHistory& history, const Level& level) {
  history = EditHistory{};
  history.known = level;
}

bool noteChange(EditHistory& history, const Level& level) {
  if (level == history.known) return false;
  for (const Level& redo : history.redoSteps) history.bytesKept -= levelBytes(redo);
  history.redoSteps.clear();
  history.bytesKept += levelBytes(history.known);
  history.undoSteps.push_back(std::exchange(history.known, level));
  while (history.undoSteps.size() > EditHistory::MaxSteps ||
         (history.bytesKept > EditHistory::MaxBytes && history.undoSteps.size() > 1)) {
    dropOldestUndo(history);
  }
  return true;
}

bool undoStep(EditHistory& history, Level& level) {
  return takeStep(history, level, history.undoSteps, history.redoSteps);
}

bool redoStep(EditHistory& history, Level& level) {
  return takeStep(history, level, history.redoSteps, history.undoSteps);
}

}  // namespace tibo::editor
