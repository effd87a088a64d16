#pragma once

#include <string>

namespace tibo::editor {

struct EditorState;

// The recovery copy: while the level differs from the one last loaded or saved, a copy of it
// lives in the recovery folder (the player's state folder's, unless the caller chose another) as
// level-<milliseconds since 1970>-<process>.lev, replaced atomically by the level writer at most
// once a second. Nothing on screen shows it; its path goes to standard error when it is first
// written and again at the end of a run that leaves it. A copy that cannot be written is said
// once on standard error and the editor goes on, trying again at most once a second.

// Start-up: the player's recovery folder, unless `state.recovery.folder` is already set.
void prepareRecovery(EditorState& state);
// Once a frame, `now` the backend's clock in seconds: writes the copy when the level changed since
// the last write and that write is a second old.
void keepRecoveryCopy(EditorState& state, double now);
// At the end of the run (Quit, the window closed, a signal that ends it in order): writes what is
// not yet in the copy, whatever the time, and says where it is.
void finishRecoveryCopy(EditorState& state);
// New and Load, before they replace the level: the copy of the work they replace is brought up to
// date and left where it is, and the next change starts a copy of its own.
void setAsideRecoveryCopy(EditorState& state);
// After a successful Save: the copy goes.
void removeRecoveryCopy(EditorState& state);
// The newest copy of any run in `folder`; "" when there is none.
std::string newestRecoveryCopy(const std::string& folder);
// `tiboedit --recover`: the newest copy becomes the level being edited and this run's own copy,
// with its changes still unsaved; answers whether there was one that could be read.
bool adoptNewestRecoveryCopy(EditorState& state, const std::string& path);

}  // namespace tibo::editor
