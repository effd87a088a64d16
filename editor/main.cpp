#include "editor/program_info.h"
#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(
      argc, argv, tibo::editor::tiboeditProgramInfo(),
      [](tibo::kit::Machine& machine, const tibo::kit::ProgramOptions& options) {
        const tibo::LevelFolders folders =
            tibo::programLevelFolders(options.has(std::string(tibo::UserFolderFlag)));
        return tibo::editor::runTiboEdit(machine, options.commandTail, folders);
      });
}
