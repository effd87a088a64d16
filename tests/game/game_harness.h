#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"

#include "tests/support/temporary_directory.h"

namespace tibo::game::test {

using TempDir = test_support::TemporaryDirectory;

// Lines of a level file joined with CR LF, the last one included.
std::string levelText(std::initializer_list<std::string> lines);

// One frame of play as the frame loop left it (game.onPlayFrame).
struct PlayFrame {
  long picture = 0;  // the number of the picture this frame presents
  GameState state;
  LevelHeader header;
};

// A whole tibo2 run on the headless backend, in a directory of its own that holds the fixture
// files.
//
//   GameHarness run;
//   run.writeLevel("0.lev", {"400,150,340,100,20,100,14,1,\"x\",1,0,0,0,0"});
//   run.backend.keyAt(3, pc::KeyRight);
//   run.run("0.LEV", 20);
//   EXPECT_EQ(run.playFrames[5].state.tiboX, ...);
//
// Every frame of play is recorded in `playFrames`; `onPlayFrame` and `backend.onShow` see the game
// live. The run ends when the program ends or when the frame limit is reached; the frame that meets
// the limit is recorded but its picture is never shown.
class GameHarness {
 public:
  GameHarness();
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Writes a file into the run's directory: `bytes` as they stand, or lines joined with CR LF.
  void writeFile(const std::string& name, const std::string& bytes) const;
  void writeLevel(const std::string& name, std::initializer_list<std::string> lines) const;
  std::filesystem::path pathOf(const std::string& name) const { return dir_.path() / name; }

  // Runs tibo2 with `commandTail` inside the run's directory (the working directory is restored
  // afterwards) until the program ends or picture `frameLimit` is about to be shown (-1: no limit).
  // Answers the exit status; a failure before the error handler is armed propagates.
  int run(const std::string& commandTail, long frameLimit = -1);
  // True when the last run ended at the frame limit rather than at the program's end.
  bool endedAtFrameLimit() const { return endedAtFrameLimit_; }

  // The last recorded frame of play; fails the test when there is none.
  const PlayFrame& lastPlayFrame() const;
  // The last recorded frame whose picture was shown (the one the backend's pixels belong to).
  const PlayFrame& lastShownPlayFrame() const;

  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
  Game game{machine};
  std::vector<PlayFrame> playFrames;
  std::function<void(const Game&)> onPlayFrame;

 private:
  TempDir dir_;
  bool endedAtFrameLimit_ = false;
};

// Index of the first frame from `from` on whose key is `key`; frames.size() when there is none.
size_t indexOfKey(const std::vector<PlayFrame>& frames, const std::string& key, size_t from = 0);

// True when the last shown picture holds `text` as DrawText draws it at (x, y) in `colour` (not 0):
// every glyph pixel in that colour and no other pixel of the text's box in it.
bool showsText(const platform::HeadlessBackend& backend, std::string_view text, int x, int y,
               int colour);

// Every field of the record, one "name=value" per line, for comparing whole states with a readable
// diff.
std::string describe(const GameState& state);

// A Game of its own for driving the play step directly: level `lines` read from a temporary file,
// the game screen up in the level's background colour and Tibo placed on the start point, as level
// entry leaves them.
struct PlayBench {
  explicit PlayBench(std::initializer_list<std::string> lines);
  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
  Game game{machine};
};

}  // namespace tibo::game::test
