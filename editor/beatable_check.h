#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// F9: searches the level being edited for its shortest way from the start into the goal, with the
// solver and the defaults of `tibolevel solve` (a key at most every third frame, 3000 frames, its
// state budget). The search runs on a worker thread (in the browser, which starts none, in turns
// with the frames) while the editor keeps showing the level with the states searched so far in the
// tool bar's message area, one frame at each of the solver's progress reports (so a demo with F9
// replays the same on any machine); Esc cancels it. It ends with "Beatable in N frames", "No
// solution within N frames", or why it stopped ("Not checked: no thread for the search" when the
// system gives no thread, "Not checked: out of memory"), as the tool bar's message, and the
// editor goes on; a found route comes as Tibo's positions every few frames, which the level view
// draws as a dotted line until the next change of the level or Esc.
void runBeatableCheck(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
