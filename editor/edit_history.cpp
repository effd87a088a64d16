#include "editor/edit_history.h"

#include <utility>

namespace tibo::editor {

std::size_t levelBytes(const Level& level) {
  std::size_t bytes = sizeof(Level) + level.header.nextLevel.size();
  for (const LevelText& text : level.texts) bytes += text.text.size();
  return bytes;
}

bool EditHistory::noteChange(const Level& level) {
  if (level == known_) return false;
  for (const Level& redo : redoSteps_) bytesKept_ -= levelBytes(redo);
  redoSteps_.clear();
  bytesKept_ += levelBytes(known_);
  undoSteps_.push_back(std::exchange(known_, level));
  while (undoSteps_.size() > MaxSteps || (bytesKept_ > MaxBytes && undoSteps_.size() > 1)) {
    dropOldestUndo();
  }
  return true;
}

bool EditHistory::undo(Level& level) {
  return takeStep(level, undoSteps_, redoSteps_);
}

bool EditHistory::redo(Level& level) {
  return takeStep(level, redoSteps_, undoSteps_);
}

// Takes the latest level of `from` as the level, keeping the level it replaces on `to`.
template <typename From, typename To>
bool EditHistory::takeStep(Level& level, From& from, To& to) {
  noteChange(level);
  if (from.empty()) return false;
  bytesKept_ += levelBytes(level);
  bytesKept_ -= levelBytes(from.back());
  to.push_back(std::move(level));
  level = std::move(from.back());
  from.pop_back();
  known_ = level;
  return true;
}

void EditHistory::dropOldestUndo() {
  bytesKept_ -= levelBytes(undoSteps_.front());
  undoSteps_.pop_front();
}

}  // namespace tibo::editor
