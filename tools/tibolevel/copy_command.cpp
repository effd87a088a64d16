/*
 * Reads one level file and writes the parsed level to a second path, rather than copying its
 * bytes.
 */
#include "level/level_file.h"
#include "level/user_folders.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

int runCopy(Arguments operands, std::ostream&, std::ostream&) {
  Level level;
  readLevelFile(operands[0], level);
  writeLevelFile(operands[1], level, recoveryFolderIfAny());
  return ExitSuccess;
}

}  // namespace tibo::tibolevel
