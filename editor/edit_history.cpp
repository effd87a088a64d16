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

bool undoStep(EditHistory& history, Level& level) {
  noteChange(history, level);
  if (history.undoSteps.empty()) return false;
  history.redoSteps.push_back(std::move(level));
  level = std::move(history.undoSteps.back());
  history.undoSteps.pop_back();
  history.known = level;
  return true;
}

bool redoStep(EditHistory& history, Level& level) {
  noteChange(history, level);
  if (history.redoSteps.empty()) return false;
  history.undoSteps.push_back(std::move(level));
  level = std::move(history.redoSteps.back());
  history.redoSteps.pop_back();
  history.known = level;
  return true;
}

}  // namespace tibo::editor
