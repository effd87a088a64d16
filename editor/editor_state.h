#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"
#include "level/level_search.h"
#include "routines/mouse.h"

namespace tibo::editor {

enum class Tool { Platform, Wall, Text, Warp, Start, Finish };

// One flag per placing tool. Selecting a tool turns the other five off; picking up the start
// marker turns Start on beside whatever else is on.
struct ToolFlags {
  bool platform = false;
  bool wall = false;
  bool text = false;
  bool warp = false;
  bool start = false;
  bool finish = false;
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
  kit::MouseState mouse;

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
};

}  // namespace tibo::editor
