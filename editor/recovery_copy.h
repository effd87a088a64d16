#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace tibo::editor {

struct EditorState;

// The recovery copy: while the level differs from the one last loaded or saved, a copy of it
// lives in the recovery folder (the player's state folder's, unless the caller chose another) as
// level-<milliseconds since 1970>-<process>.lev, replaced atomically at most once a second. The
// run holds a lock on its copy for as long as it lives, so that another editor never takes it over.
// Nothing on screen shows it; its path goes to standard error at the end of a run that leaves it.
// A copy that cannot be written is said once on standard error and the editor goes on, trying
// again at most once a second. A recovery folder that is a symbolic link, another user's, or
// writable by others is refused: said once, and the run keeps no copies.

// Start-up: the player's recovery folder, unless `state.recovery.folder` is already set.
void prepareRecovery(EditorState& state);
// Once a frame, `now` the backend's clock in seconds: writes the copy when the level changed since
// the last write and that write is a second old.
void keepRecoveryCopy(EditorState& state, double now);
// At the end of the run (Quit, the window closed, a signal that ends it in order): writes what is
// not yet in the copy, whatever the time, and says where each copy the run leaves is.
void finishRecoveryCopy(EditorState& state);
// New and Load, before they replace the level: the copy of the work they replace is brought up to
// date and left where it is, locked by this run while it lives (the newest 20 such copies), and
// the next change starts a copy of its own.
void setAsideRecoveryCopy(EditorState& state);
// After a successful Save: the copy goes, and so does any copy New or Load set aside that holds
// the level saved (undo went back past them).
void removeRecoveryCopy(EditorState& state);

// A copy left by an earlier run, which no running editor holds.
struct EarlierCopy {
  std::string name;  // in the recovery folder
  std::time_t modified = 0;
};

// Start-up: removes the copies of earlier runs that are older than 30 days, and all but the
// newest 20 of the rest.
void removeOldRecoveryCopies(const EditorState& state, std::time_t now);
// The copies of earlier runs, newest first.
std::vector<EarlierCopy> earlierRecoveryCopies(const EditorState& state);
// Start-up: says on standard error where the old contents of a file are kept by a save that
// rewrote it in place and did not finish.
void sayKeptBeforeSaveCopies(const EditorState& state);
// `--recover`, or the start's offer taken: the newest of `copies` that reads becomes the level
// being edited, with its changes still unsaved and no file (Ctrl+S asks for one, as after New),
// and gets a copy of this run's own in place of the one it came from. The message under the tool
// bar says which it was. Answers the copy taken, or nothing when none could be read.
std::optional<EarlierCopy> recoverNewestCopy(EditorState& state,
                                             const std::vector<EarlierCopy>& copies);
// "11:46", the local time of `when`.
std::string clockTime(std::time_t when);

}  // namespace tibo::editor
