/*
 * Reads the level file named by the first operand and prints its header as one name and value per
 * line, with the next level's name in quotes. The object counts are printed as the header holds
 * them, without the clamping that drawing a level applies.
 */
#include <ostream>

#include "level/level_file.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

int runCheck(Arguments operands, std::ostream& out, std::ostream&) {
  Level level;
  readLevelFile(operands[0], level);
  const LevelHeader& h = level.header;
  out << "width " << h.width << "\n"
      << "height " << h.height << "\n"
      << "goalX " << h.goalX << "\n"
      << "goalY " << h.goalY << "\n"
      << "startX " << h.startX << "\n"
      << "startY " << h.startY << "\n"
      << "tiboColor " << h.tiboColor << "\n"
      << "backgroundColor " << h.backgroundColor << "\n"
      << "nextLevel \"" << h.nextLevel << "\"\n"
      << "gravity " << formatGravity(h.gravity) << "\n"
      << "wallCount " << h.wallCount << "\n"
      << "platformCount " << h.platformCount << "\n"
      << "textCount " << h.textCount << "\n"
      << "warpCount " << h.warpCount << "\n";
  return ExitSuccess;
}

}  // namespace tibo::tibolevel
