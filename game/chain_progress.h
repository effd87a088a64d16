#pragma once

// How far a chain of levels has been played, remembered between runs in progress.ini in the
// player's state folder, so that `tibo2 --continue` can go on from there:
//
//   # tibo2: the furthest level of a chain that a run has entered
//   level = /home/ann/levels/3.lev
//   number = 3
//
// `level` is the file as level entry found it (made absolute, so a run started elsewhere finds
// it too), `number` its number in the chain (the head-up display's level, 0..32767). Both must be
// there, each once; a blank line or one that opens with '#' is passed over; anything else makes
// the file damaged.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "level/level_search.h"

namespace tibo::game {

struct ChainProgress {
  std::string levelFile;
  int16_t levelNumber = 0;

  bool operator==(const ChainProgress&) const = default;
};

// A damaged progress text: what is wrong with it.
class ProgressError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ProgressError for a damaged text.
ChainProgress parseChainProgress(std::string_view text);
std::string formatChainProgress(const ChainProgress& progress);

// <state folder>/progress.ini; an empty path when the environment names no state folder.
std::filesystem::path progressFileOfPlayer();

// --continue: the remembered progress. A missing, unreadable or damaged file says so on `report`
// (the level play will start at instead) and gives none.
std::optional<ChainProgress> readChainProgress(const std::filesystem::path& file,
                                               std::ostream& report);
// readChainProgress, with the level it names looked up as level entry looks it up (after the
// current directory, in `folders`): a level that is not there any more (a campaign replaced, a
// folder moved) is said on `report` and gives none, so that Play starts at the first level and
// not at an error screen, run after run.
std::optional<ChainProgress> readProgressToContinue(const std::filesystem::path& file,
                                                    const LevelFolders& folders,
                                                    std::ostream& report);
// Replaces the file (its folder made, 0700, when missing) atomically. A failure is said on
// `report` and is not fatal: the game goes on without it.
void writeChainProgress(const std::filesystem::path& file, const ChainProgress& progress,
                        std::ostream& report);

}  // namespace tibo::game
