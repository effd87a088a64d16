#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/editor_state.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/level_fixtures.h"

namespace tibo::editor::test {

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int BothButtons = 3;

// A scripted tiboedit run on the headless backend, through the real start-up and main loop, in a
// fresh directory of its own (the working directory while it runs).
//
// The script is a list of steps. Each frame step gives the mouse and key of one editor frame (main
// loop or Settings panel); positions are the editor's working pointer positions, the driver's x
// minus 1. A question step expects the prompt screen to ask `prompt` and types the answer and
// Enter; a message step expects `message` on the prompt screen, "press a key" under it, and presses
// a key. A step of the wrong kind at the wrong time fails the test and ends the run.
//
//   EditorSession session;
//   session.key("p").press(10, 50, RightButton).press(60, 70,
//   LeftButton).release().clickButton("Quit"); EXPECT_EQ(session.run(), 0);
class EditorSession {
  class Driver;
  std::unique_ptr<Driver> driver_;  // the backend; made before the machine that uses it

 public:
  static constexpr int ScriptDone = 97;  // the run ended because the script was used up
  static constexpr int ScriptBroken = 98;

  EditorSession();
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // --- frames
  EditorSession& idle(int frames = 1);  // the pointer stays, no button, no key
  EditorSession& key(const std::string& key, int times = 1);  // frames with one key each
  EditorSession& press(int x, int y, int buttons);            // one frame with buttons held
  // One frame with buttons held and a key read in it.
  EditorSession& press(int x, int y, int buttons, const std::string& key);
  EditorSession& release();                         // one frame, buttons up
  EditorSession& click(int x, int y, int buttons);  // press, then release
  // One frame, buttons up, with the wheel turned before it (down and right positive).
  EditorSession& wheel(int down, int right = 0);
  // A button of the tool bar or of the Settings panel, by label, held for one frame; its questions
  // come next in the script, then release().
  EditorSession& pressButton(std::string_view label);
  EditorSession& clickButton(std::string_view label) { return pressButton(label).release(); }

  // --- the prompt screen
  EditorSession& answer(std::string_view prompt, std::string_view typed);
  EditorSession& dismiss(std::string_view message);
  // Expects the prompt screen to ask `question` and presses `key` alone (a Y/N question).
  EditorSession& answerKey(std::string_view question, std::string_view key);

  // Runs `check` when the script reaches this point (after the frame before it was shown).
  EditorSession& then(std::function<void(EditorSession&)> check);

  // Runs the editor with `commandTail` until it ends or the script is used up; answers the exit
  // status (ScriptDone when the script ran out).
  int run(const std::string& commandTail = "");

  std::string pathOf(std::string_view name) const { return dir_.at(name); }
  // The recovery folder the session's editor uses (made when a copy is first written).
  std::string recoveryFolder() const { return stateDir_.at("recovery"); }
  void writeFile(std::string_view name, std::string_view bytes) const;
  std::string readFile(std::string_view name) const;
  // The names in a directory of the session's.
  std::set<std::string> filesIn(std::string_view directory) const;

  platform::HeadlessBackend& backend();
  pc::Machine machine;
  EditorState state;
  // Frames the editor ran under the script, Settings panel frames included.
  long framesRun = 0;

 private:
  struct Frame {
    int x, y, buttons;
    std::string key;
    pc::WheelTurn wheel{};
  };
  struct Question {
    std::string prompt;        // or message
    std::string typed;         // the answer and Enter, or the key that dismisses a message
    bool waitsForKey = false;  // a message, with "press a key" under it
  };
  struct Check {
    std::function<void(EditorSession&)> check;
  };
  using Step = std::variant<Frame, Question, Check>;

  EditorSession& add(Step step);
  Frame lastFrame() const;

  test_support::TemporaryDirectory dir_;
  test_support::TemporaryDirectory stateDir_;  // the recovery folder, away from the player's
  std::vector<Step> steps_;
};

// Whether the shown page holds `line` as line `lineNumber` (0 the first) of the tool bar's message.
bool showsToolBarMessage(const platform::HeadlessBackend& backend, const std::string& line,
                         int lineNumber = 0);

// The picture on the prompt screen up to its cursor, rows joined, trailing blanks dropped.
std::string promptTextBeforeCursor(const pc::Machine& machine);

}  // namespace tibo::editor::test
