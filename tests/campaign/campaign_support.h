#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "level/level.h"
#include "platform/demo/demo.h"
#include "solver/grade.h"
#include "solver/solver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/working_directory.h"

namespace tibo::campaign::test {

using InDirectory = test_support::WorkingDirectory;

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
using test_support::writeBytes;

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

// --- what the campaign promises a newcomer

// The grade a level at this place of the campaign (0 for the first) must at least have: a key
// every 8 frames for the first four levels, every 7 for the next six, every 6 after that.
int gradeFloor(size_t place);

// The level's grade as `tibolevel grade` finds it (a jitter of two frames, resting where it
// likes), with the route at that grade. Kept for the test program's run, since several tests ask
// for the same ones.
const solver::Grade& gradeOf(const Level& level, const std::string& name, int16_t jumpUsed = 0);

// A floor catches Tibo wherever he can stand: one platform or wall top reaching both clamped edges
// of the level lies below the start point and below every warp's destination, and falling never
// passes through it. Such a level cannot kill.
bool hasFloorEverywhere(const Level& level);

// No input, a key as often as every frame, reaches the goal when the up arrow does nothing (the
// level's gravity made 0, which gives a jump no lift).
bool needsJumping(const Level& level);

// The places where there is something to do or read: the start, the goal's two posts, both ends of
// every platform and wall top, every warp's entry and destination, both ends of every text.
struct Spot {
  int x = 0;
  int y = 0;
};
std::vector<Spot> spotsOf(const Level& level);
// Every stretch of two screens across and two down (1280 x 400, or the whole level where it is
// smaller) that holds no spot, by its top left corner, tried every 40 pixels across and 25 down.
std::vector<Spot> emptyStretches(const Level& level);

// Level texts that cannot be read whole: one that runs into another (less than a glyph apart across
// or 2 pixels up or down, so that two read as one line), or that a wall, a platform or the goal,
// drawn after the texts, covers in part. Each as "text" and what it meets.
std::vector<std::string> textClashes(const Level& level);

// True when Tibo, standing still on some platform or wall top under the goal's flag, is inside the
// goal box: the flag is won by walking in under it, as the first level teaches.
bool goalCanBeWalkedInto(const Level& level);

// Along keys from the start point, each landing on a platform or wall top that the camera did not
// show (wholly off the screen or under the head-up display) on the frame Tibo left the ground for
// it, or on arriving by a warp: a jump into the unknown. As "x,y" of the landing.
std::vector<std::string> blindLandings(const Level& level,
                                       const std::vector<solver::SolveKey>& keys);

// Where the route leaves a platform or wall top, or comes down onto one, with Tibo's reference
// point on the frame before (a take-off) or after (a landing). A landing may come while Tibo
// still rises: the landing band catches him on the way up.
struct GroundChange {
  long frame = 0;
  int x = 0;
  int y = 0;
  bool takeOff = false;
  bool rising = false;
};
std::vector<GroundChange> groundChangesAlong(const Level& level,
                                             const std::vector<solver::SolveKey>& keys);

// Wall faces closer than 60 pixels to a take-off or a landing, where no text close by (within 240
// pixels across and 120 up or down) names walls: a bounce nobody was warned of. As "x,y and wall
// N".
std::vector<std::string> unwarnedWallFaces(const Level& level,
                                           const std::vector<GroundChange>& changes);

// The middle of the goal's banner comes on the screen, below the head-up display, as the route
// sets off on its way in: between its last take-off, rest or warp arrival (the start when it has
// none) and the landing after it (the goal, when none follows). Answers where the way in began when
// the flag cannot be seen on it, or "".
std::string flagOutOfSightFrom(const Level& level, const solver::Grade& grade);

// The level text nearest to the warp's entry, if one is near enough to be its label: it begins
// within 120 pixels across and 60 up or down and can be read while Tibo stands at the entry.
const LevelText* labelOf(const Level& level, const Warp& warp);

}  // namespace tibo::campaign::test
