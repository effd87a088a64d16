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
// replays the same on any machine); Esc cancels it. A route found is then graded as `tibolevel
// grade` grades it (rests, keys two frames off), in one more frame that waits for it. It ends
// with "Beatable in N frames, grade G", "No solution within N frames" with a line under it for
// each thing seen wrong (the start or the goal outside the level, platforms and walls drawn
// backwards, which are outlined, a goal out of reach of any landing), or why it stopped ("Not
// checked: no thread for the search" when the system gives no thread, "Not checked: out of
// memory"), as the tool bar's message, and the editor goes on; and the route at the grade (the
// shortest where there is no grade) as Tibo's positions every few frames, with its hardest
// segment, which the level view draws as a line until the next change of the level or Esc.
void runBeatableCheck(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
