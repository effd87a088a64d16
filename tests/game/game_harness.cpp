#include "tests/game/game_harness.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include "tests/support/working_directory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/play_step.h"
#include "game/screens.h"
#include "level/level_file.h"
#include "routines/draw.h"
#include "tests/support/file_bytes.h"

namespace tibo::game::test {

namespace {

using test_support::WorkingDirectory;
using test_support::writeBytes;

}  // namespace

std::string levelText(std::initializer_list<std::string> lines) {
  std::string text;
  // The last line gets its line end too, as in the level files the editor saves.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

GameHarness::GameHarness() {
  // The hook holds this, so the harness must stay at its address for as long as the game may call
  // it.
  game.onPlayFrame = [this](const Game& g) {
    playFrames.push_back(PlayFrame{machine.frameCount(), g.state, g.level.header});
    // The test's own hook comes after the record is made, so it can already find the current frame
    // at the end of playFrames.
    if (onPlayFrame) onPlayFrame(g);
  };
}

GameHarness::~GameHarness() = default;

void GameHarness::writeFile(const std::string& name, const std::string& bytes) const {
  writeBytes(pathOf(name), bytes);
}

void GameHarness::writeLevel(const std::string& name,
                             std::initializer_list<std::string> lines) const {
  writeFile(name, levelText(lines));
}

int GameHarness::run(const std::string& commandTail, long frameLimit) {
  if (frameLimit >= 0) backend.setFrameLimit(frameLimit);
  endedAtFrameLimit_ = false;
  WorkingDirectory inRunDirectory(dir_.path());
  try {
    return runTibo2(game, commandTail);
  } catch (const pc::ProgramEnd& end) {
    endedAtFrameLimit_ = true;
    return end.status;
  }
}

const PlayFrame& GameHarness::lastPlayFrame() const {
  if (playFrames.empty()) {
    ADD_FAILURE() << "no frame of play was recorded";
    // The failure is recorded but the caller goes on, so it needs a valid reference. The static
    // object outlives the call.
    static const PlayFrame none;
    return none;
  }
  return playFrames.back();
}

size_t indexOfKey(const std::vector<PlayFrame>& frames, const std::string& key, size_t from) {
  for (size_t i = from; i < frames.size(); ++i) {
    if (frames[i].state.frameKey == key) return i;
  }
  // The size stands for "not found", so a caller has to compare with it before using the index.
  return frames.size();
}

bool showsText(const platform::HeadlessBackend& backend, std::string_view text, int x, int y,
               int colour) {
  platform::HeadlessBackend scratchBackend;
  pc::Machine scratch(scratchBackend);
  scratch.setGameScreen();
  scratch.clear();
  routines::DrawText(scratch, text, x, y, colour);
  const int right = x + 8 * static_cast<int>(text.size()) + 1;
  for (int py = y + 1; py <= y + 8; ++py) {
    for (int px = x + 1; px <= right; ++px) {
      const int expected = scratch.point(px, py);
      const int shown = backend.shownPixel(px, py);
      if (expected < 0 || shown < 0) continue;
      if ((expected == colour) != (shown == colour)) return false;
    }
  }
  return true;
}

const PlayFrame& GameHarness::lastShownPlayFrame() const {
  for (auto frame = playFrames.rbegin(); frame != playFrames.rend(); ++frame) {
    // Pictures are numbered from 0, so after 5 shown frames number 4 was seen and number 5 was
    // not. A frame recorded just before the end may never have been shown.
    if (frame->picture < backend.framesShown()) return *frame;
  }
  return lastPlayFrame();
}

std::string describe(const GameState& s) {
  std::ostringstream out;
  // Seventeen digits tell any two different doubles apart, so equal texts mean equal values and
  // not merely close ones.
  out.precision(17);
  const auto field = [&out](const char* name, const auto& value) {
    out << name << '=' << value << '\n';
  };
  field("levelFileName", s.levelFileName);
  field("targetFps", s.targetFps);
  field("lives", s.lives);
  field("startedByPlay", s.startedByPlay);
  field("bounceX", s.titleBounce.bounceX);
  field("bounceY", s.titleBounce.bounceY);
  field("bounceUp", s.titleBounce.bounceUp);
  field("bounceLeft", s.titleBounce.bounceLeft);
  field("bounceColor", s.titleBounce.bounceColor);
  field("bounceFrame", s.titleBounce.bounceFrame);
  field("mouse.left", s.mouseState.left);
  field("mouse.right", s.mouseState.right);
  field("mouse.x", s.mouseState.x);
  field("mouse.y", s.mouseState.y);
  field("commandTail", s.commandTail);
  field("fps", s.fps);
  field("framesThisSecond", s.framesThisSecond);
  field("secondStart", s.secondStart);
  field("delayCount", s.delayCount);
  field("rateSign", s.rateSign);
  std::string key;
  // Keys with a leading NUL become readable: NUL and H are written as NUL+H.
  for (char c : s.frameKey) key += c == '\0' ? std::string("NUL+") : std::string(1, c);
  field("frameKey", key);
  field("levelNumber", s.levelNumber);
  field("levelStartClock", s.levelStartClock);
  field("runStartClock", s.runStartClock);
  field("levelTime", s.levelTime);
  field("levelEntryClock", s.levelEntryClock);
  field("cameraX", s.cameraX);
  field("cameraY", s.cameraY);
  field("tiboX", s.tiboX);
  field("tiboY", s.tiboY);
  field("speedX", s.speedX);
  field("speedY", s.speedY);
  field("facing", s.facing);
  field("walkFrame", s.walkFrame);
  field("jumpUsed", s.jumpUsed);
  field("speedBonus", s.speedBonus);
  field("supertiboMode", s.supertiboMode);
  field("randomColourMode", s.randomColourMode);
  field("whiteTiboMode", s.whiteTiboMode);
  field("godMode", s.godMode);
  field("noClipping", s.noClipping);
  field("supertiboStep", s.supertiboStep);
  field("randomColourStep", s.randomColourStep);
  field("whiteTiboStep", s.whiteTiboStep);
  field("godStep", s.godStep);
  field("blinkPhase", s.blinkPhase);
  field("goalReached", s.goalReached);
  field("errorHandlerArmed", s.errorHandlerArmed);
  field("errorNumber", s.errorNumber);
  return out.str();
}

PlayBench::PlayBench(std::initializer_list<std::string> lines) {
  TempDir dir;
  const std::filesystem::path path = dir.path() / "bench.lev";
  writeBytes(path, levelText(lines));
  // The level has to be read first, because the background and Tibo's place below both come from
  // its header.
  readLevelFile(path.string(), game.level);
  machine.setGameScreen();
  machine.setBackground(game.level.header.backgroundColor);
  placeTiboAtStart(game.state, game.level.header);
}

}  // namespace tibo::game::test
