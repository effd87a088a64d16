#include "game/chain_progress.h"
#include "game/program_info.h"
#include "game/program_run.h"
#include "level/level_search.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return tibo::platform::runProgram(
      argc, argv, tibo::game::tibo2ProgramInfo(),
      [](tibo::pc::Machine& machine, const tibo::platform::ProgramOptions& options) {
        const tibo::LevelFolders folders =
            tibo::programLevelFolders(options.has(std::string(tibo::UserFolderFlag)));
        return tibo::game::runTibo2WithFolders(machine, options, folders,
                                               tibo::game::progressFileOfPlayer());
      });
}
