#include "editor/edit_history.h"

#include <new>
#include <utility>

namespace tibo::editor {

namespace {

// What the editor needs beside the history to go on with a level: a few more whole copies of it
// (its recovery copy and a save are made whole in memory before they are written).
std::size_t workingRoomFor(const Level& level) {
  constexpr std::size_t Copies = 4;
  constexpr std::size_t More = std::size_t{1} << 20;
  return Copies * levelBytes(level) + More;
}

}  // namespace

void requireWorkingRoom(const Level& level) {
  void* volatile taken = ::operator new(workingRoomFor(level));  // volatile: really asked for
  ::operator delete(taken);
}

// Makes room when memory runs short: the oldest step that is not the latest of its list goes (the
// oldest undo first, then the furthest redo). Answers false when there is none to give.
bool EditHistory::dropForMemory() {
  if (undoSteps_.size() > 1) {
    dropOldestUndo();
    return true;
  }
  if (redoSteps_.size() > 1) {
    bytesKept_ -= levelBytes(redoSteps_.front().level);
    redoSteps_.erase(redoSteps_.begin());
    return true;
  }
  return false;
}

// Runs `action` (which changes nothing when it throws), giving up old steps for as long as it
// runs out of memory and there are steps to give.
template <typename Action>
auto EditHistory::withRoomFromOldSteps(Action action) {
  for (;;) {
    try {
      return action();
    } catch (const std::bad_alloc&) {
      if (!dropForMemory()) throw;
    }
  }
}

// Gives up old steps until the working room could be had (it is asked for and given back at
// once, never touched); when even the latest steps leave no room, what is left stays.
void EditHistory::leaveWorkingRoom(const Level& level) {
  for (;;) {
    try {
      requireWorkingRoom(level);
      return;
    } catch (const std::bad_alloc&) {
      if (!dropForMemory()) return;
    }
  }
}

std::size_t levelBytes(const Level& level) {
  std::size_t bytes = sizeof(Level) + level.header.nextLevel.size();
  for (const LevelText& text : level.texts) bytes += text.text.size();
  return bytes;
}

bool EditHistory::noteChange(const Level& level, const std::string& file) {
  if (level == known_) {
    if (file != knownFile_) knownFile_ = withRoomFromOldSteps([&] { return file; });
    return false;
  }
  for (const Step& redo : redoSteps_) bytesKept_ -= levelBytes(redo.level);
  redoSteps_.clear();
  Level known = withRoomFromOldSteps([&] { return level; });
  std::string knownFile = withRoomFromOldSteps([&] { return file; });
  withRoomFromOldSteps([&] { undoSteps_.emplace_back(std::move(known_), std::move(knownFile_)); });
  bytesKept_ += levelBytes(undoSteps_.back().level);
  known_ = std::move(known);
  knownFile_ = std::move(knownFile);
  leaveWorkingRoom(level);
  while (undoSteps_.size() > MaxSteps || (bytesKept_ > MaxBytes && undoSteps_.size() > 1)) {
    dropOldestUndo();
  }
  return true;
}

bool EditHistory::undo(Level& level, std::string& file) {
  return takeStep(level, file, undoSteps_, redoSteps_);
}

bool EditHistory::redo(Level& level, std::string& file) {
  return takeStep(level, file, redoSteps_, undoSteps_);
}

bool EditHistory::undo(Level& level) {
  std::string noFile;
  return undo(level, noFile);
}

bool EditHistory::redo(Level& level) {
  std::string noFile;
  return redo(level, noFile);
}

// Takes the latest level of `from`, and its file, as the level, keeping the level it replaces
// (and its file) on `to`.
template <typename From, typename To>
bool EditHistory::takeStep(Level& level, std::string& file, From& from, To& to) {
  noteChange(level, file);
  if (from.empty()) return false;
  // What may run out of memory comes first; the latest of each list is never given up for room.
  Level known = withRoomFromOldSteps([&] { return from.back().level; });
  std::string knownFile = withRoomFromOldSteps([&] { return from.back().file; });
  withRoomFromOldSteps([&] { to.emplace_back(std::move(level), std::move(file)); });
  bytesKept_ += levelBytes(to.back().level);
  bytesKept_ -= levelBytes(from.back().level);
  level = std::move(from.back().level);
  file = std::move(from.back().file);
  from.pop_back();
  known_ = std::move(known);
  knownFile_ = std::move(knownFile);
  return true;
}

void EditHistory::renameFile(const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return;
  if (knownFile_ == from) withRoomFromOldSteps([&] { knownFile_ = to; });
  renameLatestSteps(undoSteps_, from, to);
  renameLatestSteps(redoSteps_, from, to);
}

// Counted from the latest step back, which room made from old steps leaves where it is.
template <typename Steps>
void EditHistory::renameLatestSteps(Steps& steps, const std::string& from, const std::string& to) {
  for (std::size_t back = 1; back <= steps.size(); ++back) {
    if (steps[steps.size() - back].file != from) return;
    withRoomFromOldSteps([&] {
      if (back <= steps.size()) steps[steps.size() - back].file = to;
    });
  }
}

void EditHistory::dropOldestUndo() {
  bytesKept_ -= levelBytes(undoSteps_.front().level);
  undoSteps_.pop_front();
}

}  // namespace tibo::editor
