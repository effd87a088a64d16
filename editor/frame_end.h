#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

enum class EditorScreen { Main, SettingsPanel };

// The end of every frame of the editor's own screens, the main loop's and the Settings panel's:
// a change of the level since the last frame becomes one undo step and clears the message and the
// route (a drag of the Select tool, however many frames it lasts, at its end); the recovery copy is
// kept up to date; then, over the picture, the main screen's message and the pointer (Tibo after
// "k" on the main screen, none while the Text tool's text follows it), and the page is shown.
void endFrame(pc::Machine& machine, EditorState& state, EditorScreen screen);

}  // namespace tibo::editor
