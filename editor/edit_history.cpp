#include "editor/edit_history.h"

#include <new>
#include <utility>

namespace tibo::editor {

namespace {

void dropOldestUndo(EditHistory& history) {
  history.bytesKept -= levelBytes(history.undoSteps.front());
  history.undoSteps.pop_front();
}

// Makes room when memory runs short: the oldest step that is not the latest of its list goes (the
// oldest undo first, then the furthest redo). Answers false when there is none to give.
bool dropForMemory(EditHistory& history) {
  if (history.undoSteps.size() > 1) {
    dropOldestUndo(history);
    return true;
  }
  if (history.redoSteps.size() > 1) {
    history.bytesKept -= levelBytes(history.redoSteps.front());
    history.redoSteps.erase(history.redoSteps.begin());
    return true;
  }
  return false;
}

// Runs `action` (which changes nothing when it throws), giving up old steps for as long as it
// runs out of memory and there are steps to give.
template <typename Action>
auto withRoomFromOldSteps(EditHistory& history, Action action) {
  for (;;) {
    try {
      return action();
    } catch (const std::bad_alloc&) {
      if (!dropForMemory(history)) throw;
    }
  }
}

// What the editor needs beside the history to go on with a level: a few more whole copies of it
// (its recovery copy and a save are made whole in memory before they are written).
std::size_t workingRoomFor(const Level& level) {
  constexpr std::size_t Copies = 4;
  constexpr std::size_t More = std::size_t{1} << 20;
  return Copies * levelBytes(level) + More;
}

// Gives up old steps until the working room could be had (it is asked for and given back at
// once, never touched); when even the latest steps leave no room, what is left stays.
void leaveWorkingRoom(EditHistory& history, const Level& level) {
  const std::size_t room = workingRoomFor(level);
  for (;;) {
    try {
      void* volatile taken = ::operator new(room);  // volatile: the request is really made
      ::operator delete(taken);
      return;
    } catch (const std::bad_alloc&) {
      if (!dropForMemory(history)) return;
    }
  }
}

// Takes the latest level of `from` as the level, keeping the level it replaces on `to`.
template <typename From, typename To>
bool takeStep(EditHistory& history, Level& level, From& from, To& to) {
  noteChange(history, level);
  if (from.empty()) return false;
  // What may run out of memory comes first; the latest of each list is never given up for room.
  Level known = withRoomFromOldSteps(history, [&] { return from.back(); });
  withRoomFromOldSteps(history, [&] { to.push_back(std::move(level)); });
  history.bytesKept += levelBytes(to.back());
  history.bytesKept -= levelBytes(from.back());
  level = std::move(from.back());
  from.pop_back();
  history.known = std::move(known);
  return true;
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
  Level known = withRoomFromOldSteps(history, [&] { return level; });
  withRoomFromOldSteps(history, [&] { history.undoSteps.push_back(std::move(history.known)); });
  history.bytesKept += levelBytes(history.undoSteps.back());
  history.known = std::move(known);
  leaveWorkingRoom(history, level);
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
