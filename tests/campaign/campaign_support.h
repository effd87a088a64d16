#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "level/level.h"
#include "platform/demo/demo.h"
#include "solver/solver.h"

namespace tibo::campaign::test {

// Changes the working directory for as long as it lives.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// The shipped campaign's folder in the source tree.
std::filesystem::path levelsDir();
// The file names of the campaign from "0.lev" along each nextLevel to the level that names "x".
std::vector<std::string> campaignChain();
Level readShippedLevel(const std::string& name);
// Copies every shipped level into `dir`.
void copyCampaign(const std::filesystem::path& dir);

// Runs tibo2 as its command line would (the arguments after the program's name) in `dir`, the
// working directory being restored afterwards; answers the exit status.
int runTibo2In(const std::filesystem::path& dir, const std::vector<std::string>& arguments);

std::vector<std::string> readLines(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, const std::string& text);

// The shortest input with a key at most every third frame, as the campaign promises.
solver::SolveResult solveShipped(const Level& level, int16_t jumpUsed = 0);

// Plays keys on the game's play step from the start point: the frames until the goal, or -1 when
// a frame loses Tibo or the keys end first. Checks that keys come at most every minGap frames.
long playedFrames(const Level& level, const std::vector<solver::SolveKey>& keys, int minGap);

// Along a shortest input every state is exactly as far from the goal as the frames left, so the
// solver's bound, which must never count more than the truth, is checked against that.
void expectBoundHoldsAlong(const Level& level, const std::vector<solver::SolveKey>& keys,
                           int minGap);

// The camera of every frame of play along keys from the start point, the start's own first: the
// level position drawn at the screen's top left corner.
struct Camera {
  int x = 0;
  int y = 0;
};
std::vector<Camera> camerasAlong(const Level& level, const std::vector<solver::SolveKey>& keys);

// A level text can be read with this camera: wholly on the screen and below the head-up display,
// which covers rows 0 to 15.
bool readableWith(const LevelText& text, Camera camera);

}  // namespace tibo::campaign::test
