#pragma once

#include <functional>
#include <string>

#include "level/level.h"

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// How Load reads and Save writes a level file: readLevelFile and writeLevelFile, unless a caller
// (a test that needs a failure no file can cause) puts its own in.
using LevelReader = std::function<void(const std::string& fileName, Level& level)>;
using LevelWriter = std::function<void(const std::string& fileName, const Level& level)>;

// "New": empties the level but keeps gravity, the start point, the goal, the scroll, the tools and
// the file name.
void newLevel(pc::Machine& machine, EditorState& state);
// "Load": asks for a file name and loads it.
void loadLevel(pc::Machine& machine, EditorState& state);
// Loads a level file, looked up as the game looks up levels, into the editor; the level being
// edited is replaced only when the whole file was read, otherwise the failure (any exception, not
// only a Failure) is shown and the level stays as it was. A loaded level holding a string that no
// level file can store (unsavableObject) stays loaded, and the prompt screen says which object
// cannot be saved ("Text 3 cannot be saved."). Ends on the game screen in the (new or kept)
// background colour. Answers whether the file was read; the level read then counts as saved.
bool loadLevelFile(pc::Machine& machine, EditorState& state, const std::string& fileName);
bool loadLevelFile(pc::Machine& machine, EditorState& state, const std::string& fileName,
                   const LevelReader& read);
// "Save": asks for the next level's name while there is none, then for a file name, and writes the
// level file (writeLevelFile, with the recovery folder for the old contents of a file rewritten in
// place). A failure is shown in plain words ("Cannot save: the disk is full (61)") and leaves the
// level (the next level's name answered here included) and any old file as they were. A
// successful Save removes the recovery copy and says under the tool bar where the file went
// ("Saved ./mine.lev"), and that the level has no next level when it has none.
void saveLevel(pc::Machine& machine, EditorState& state);
void saveLevel(pc::Machine& machine, EditorState& state, const LevelWriter& write);
// Ctrl+S: saves to the file the level was loaded from or last saved to, without a question; with
// none (at start, after New) it is "Save" with its questions.
void quickSave(pc::Machine& machine, EditorState& state);
void quickSave(pc::Machine& machine, EditorState& state, const LevelWriter& write);
// writeLevelFile with the recovery folder, as Save writes.
LevelWriter defaultLevelWriter();

}  // namespace tibo::editor
