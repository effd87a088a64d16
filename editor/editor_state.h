#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/level_findings.h"
#include "editor/selection.h"
#include "files/held_lock.h"
#include "level/level.h"
#include "level/level_search.h"
#include "routines/mouse.h"

namespace tibo::editor {

enum class Tool { Platform, Wall, Text, Warp, Start, Finish, Select };

// One flag per tool. Selecting a tool turns the others off; picking up the start marker turns
// Start on beside whatever else is on (but the Select tool, which selects the marker instead).
struct ToolFlags {
  bool platform = false;
  bool wall = false;
  bool text = false;
  bool warp = false;
  bool start = false;
  bool finish = false;
  bool select = false;  // beyond the original: pick, move, resize, copy and edit objects

  bool operator==(const ToolFlags&) const = default;
};

// A copy of an earlier level of this run, left by New or Load: still the run's own, so locked.
struct SetAsideCopy {
  std::string path;
  files::HeldLock lock;
  std::size_t bytesHash = 0;  // of what it holds, so that a Save of the same level removes it

  bool operator==(const SetAsideCopy&) const = default;
};

// The copy of the level with unsaved changes that the editor keeps in the recovery folder.
struct RecoveryCopy {
  std::string folder;          // where copies go; start-up fills in the player's recovery folder
  std::string path;            // this run's copy, "" until it is first written
  Level copied;                // what the copy holds
  std::size_t copiedHash = 0;  // of its bytes
  double writtenAt = 0;        // the backend's clock at the last write, or the last one that failed
  bool written = false;        // the copy at `path` exists
  bool refused = false;        // the last write failed; said once on standard error
  files::HeldLock lock;        // held on the copy at `path` while the run lives
  std::vector<SetAsideCopy> setAside;  // earlier copies of this run, left by New and Load

  bool operator==(const RecoveryCopy&) const = default;
};

// A point of Tibo's way through the level, in level pixels.
struct RoutePoint {
  int16_t x = 0;
  int16_t y = 0;

  bool operator==(const RoutePoint&) const = default;
};

// Everything tiboedit holds for the whole run.
struct EditorState {
  Level level;  // the level being edited

  // Level point shown at the screen's top-left corner: screen = level - scroll.
  int16_t scrollX = 0;
  int16_t scrollY = 0;

  // The key read this frame: "", one character, or NUL + scan code.
  std::string frameKey;
  // The mouse as read this frame. From the mouse read to the pointer drawing, x is the driver's x
  // minus 1: the working position of every test and placement.
  routines::MouseState mouse;

  ToolFlags tools;
  // 1 waiting for a tool's first point, 2 for its second, 0 after a rectangle was placed.
  int16_t toolStep = 0;
  int16_t firstCornerX = 0;  // level position of a rectangle's first corner
  int16_t firstCornerY = 0;
  int16_t pendingWarpX = 0;  // the next warp's entry; (0, 0) until one is chosen
  int16_t pendingWarpY = 0;
  std::string pendingText;  // what the Text tool places
  int16_t pendingTextColor = 0;

  bool tiboPointer = false;  // Tibo instead of the arrow pointer
  std::string fileName;      // last name typed for Load or Save, or the command line's
  // Where Load looks for a level file after the current directory (none in tests); Save writes
  // the name as typed, relative to the current directory.
  LevelFolders levelFolders;

  // --- beyond the original
  EditHistory history;  // undo and redo
  Level savedLevel;     // the level as last loaded, saved or emptied by New (at start-up before)
  RecoveryCopy recovery;
  // Under the tool bar: why a step did nothing, or what the beatable check found. Cleared by Esc
  // and by the next change of the level, as is the route.
  std::string message;
  std::vector<RoutePoint> route;           // the beatable check's way to the goal, drawn as a line
  std::vector<RoutePoint> hardestSegment;  // the hardest stretch of the route, drawn over it
  // Platforms and walls Tibo passes through, outlined after a check found no solution; cleared
  // with the message.
  std::vector<LevelBox> passThrough;
  SelectState select;  // the Select tool's selection, drag and copied object
  bool grid = false;   // points placed, moved or resized snap to 10 level pixels
  // The file the level being edited was last read from or written to, where Ctrl+S writes; empty
  // after New and for a recovered level. A failed Load or Save leaves it, though they replace
  // `fileName`. Undo and redo give back the file of the level they give back.
  std::string levelFile;

  bool operator==(const EditorState&) const = default;
};

// The beatable check's route, its hardest stretch and the outlines go with the next change of the
// level and with Esc.
inline void forgetCheckFindings(EditorState& state) {
  state.route.clear();
  state.hardestSegment.clear();
  state.passThrough.clear();
}

}  // namespace tibo::editor
