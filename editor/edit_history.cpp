#include "editor/edit_history.h"

#include <utility>

namespace tibo::editor {

void startHistory(EditHistory& history, const Level& level) {
  history = EditHistory{};
  history.known = level;
}

bool noteChange(EditHistory& history, const Level& level) {
  if (level == history.known) return false;
  history.undoSteps.push_back(std::exchange(history.known, level));
  if (history.undoSteps.size() > EditHistory::MaxSteps) history.undoSteps.pop_front();
  history.redoSteps.clear();
  return true;
}

namespace {

// Takes the latest level of `from` as the level, keeping the level it replaces on `to`.
template <typename From, typename To>
bool takeStep(EditHistory& history, Level& level, From& from, To& to) {
  noteChange(history, level);
  if (from.empty()) return false;
  to.push_back(std::move(level));
  level = std::move(from.back());
  from.pop_back();
  history.known = level;
  return true;
}

}  // namespace

bool undoStep(EditHistory& history, Level& level) {
  return takeStep(history, level, history.undoSteps, history.redoSteps);
}

bool redoStep(EditHistory& history, Level& level) {
  return takeStep(history, level, history.redoSteps, history.undoSteps);
}

}  // namespace tibo::editor
