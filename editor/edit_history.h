#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "level/level.h"

namespace tibo::editor {

// About what a level holds in memory.
std::size_t levelBytes(const Level& level);

// Throws std::bad_alloc unless the room the editor needs to go on with `level` beside its history
// (a few more whole copies of it: an undo step, its recovery copy, a save) could be had now.
void requireWorkingRoom(const Level& level);

// The undo and redo steps of the level. A step is whatever changed the level between two looks
// at it (once a frame): a placed object, a moved start or goal, a resize, a colour, the gravity,
// the next level, a delete, New or Load. Each step keeps the whole level as it was before, so an
// undo gives back entries above the counts too, and the file the level then belonged to (where
// Ctrl+S writes): a step back past a Load gives back the file of the level before it. A new file
// alone (a Save under another name) is no step; the steps of the level since it came from the old
// file move to the new one with it (renameFile), so that undo never takes Ctrl+S back there. The
// oldest steps go past MaxSteps, or when the levels kept hold more than MaxBytes (only levels with
// texts of many thousand characters come near it; the latest step always stays). When memory runs
// short the oldest steps go too, as many as it takes, and a step leaves room for the editor's own
// copies of the level; only when no step is left to give does a step throw std::bad_alloc.
class EditHistory {
 public:
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t MaxBytes = std::size_t{256} << 20;

  // The history of `level`, from `file`, with no steps.
  explicit EditHistory(const Level& level = Level{}, std::string file = {})
      : known_(level), knownFile_(std::move(file)) {}

  // Makes a step of a change of the level since the last look; answers whether there was one. A
  // new step ends the steps that could be redone. `file` is where the level now belongs.
  bool noteChange(const Level& level, const std::string& file = {});
  // Takes `level` and its `file` one step back or forward; answers false (and leaves them) when
  // there is none. A change not yet noted becomes a step first.
  bool undo(Level& level, std::string& file);
  bool redo(Level& level, std::string& file);
  // A Save under another name: the level's file, and that of the steps next to it in both lists
  // that still name `from` (those since the level came from it), becomes `to`. Steps of no file
  // keep none: after New, undo cannot tell the new level's steps from those before it.
  void renameFile(const std::string& from, const std::string& to);
  // The same for a history whose levels belong to no file.
  bool undo(Level& level);
  bool redo(Level& level);

  std::size_t undoCount() const { return undoSteps_.size(); }
  std::size_t redoCount() const { return redoSteps_.size(); }
  // What the levels of both lists hold, about.
  std::size_t bytesKept() const { return bytesKept_; }

  bool operator==(const EditHistory&) const = default;

 private:
  // A level as it was, and the file it belonged to.
  struct Step {
    // Moves from its arguments only once the list has made room: a list that cannot grow
    // leaves them as they were.
    Step(Level&& before, std::string&& itsFile)
        : level(std::move(before)), file(std::move(itsFile)) {}

    Level level;
    std::string file;

    bool operator==(const Step&) const = default;
  };

  template <typename Steps>
  void renameLatestSteps(Steps& steps, const std::string& from, const std::string& to);
  template <typename From, typename To>
  bool takeStep(Level& level, std::string& file, From& from, To& to);
  void dropOldestUndo();
  bool dropForMemory();
  template <typename Action>
  auto withRoomFromOldSteps(Action action);
  void leaveWorkingRoom(const Level& level);

  std::deque<Step> undoSteps_;   // the level before each step, the latest last
  std::vector<Step> redoSteps_;  // the level after each undone step, the latest undone last
  Level known_;                  // the level as the latest step left it
  std::string knownFile_;        // its file at the last look
  std::size_t bytesKept_ = 0;    // levelBytes of every level in both lists
};

}  // namespace tibo::editor
