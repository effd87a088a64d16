#include "game/progress_keeping.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "game/chain_progress.h"
#include "level/level_search.h"
#include "files/failure.h"

namespace tibo::game {

namespace {

// The file as found, absolute, so that a run started in another folder finds it again.
std::string foundFileToRemember(const std::string& found) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(found, error);
  return error ? found : absolute.lexically_normal().string();
}

void remember(Game& game, const std::string& found, int16_t levelNumber) {
  if (game.progressFile.empty() || levelNumber < game.furthestLevelEntered) return;
  game.furthestLevelEntered = levelNumber;
  writeChainProgress(game.progressFile, {foundFileToRemember(found), levelNumber}, std::cerr);
}

}  // namespace

void rememberLevelEntered(Game& game, const std::string& found) {
  remember(game, found, game.state.levelNumber);
}

void rememberNextLevel(Game& game) {
  if (game.progressFile.empty()) return;
  LevelLookup next;
  try {
    next = lookUpLevelFile(game.level.header.nextLevel, game.levelFolders);
  } catch (const files::Failure&) {
    return;  // level entry will say what is wrong with it
  }
  if (!next.notFound.empty()) return;
  // The number the completion gives it; past 32767 it wraps below the furthest, as the count does.
  remember(game, next.path, static_cast<int16_t>(game.state.levelNumber + 1));
}

}  // namespace tibo::game
