#include "editor/program_info.h"
#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return tibo::platform::runProgram(
      argc, argv, tibo::editor::tiboeditProgramInfo(),
      [](tibo::pc::Machine& machine, const tibo::platform::ProgramOptions& options) {
        tibo::editor::EditorState state;
        state.levelFolders =
            tibo::programLevelFolders(options.has(std::string(tibo::UserFolderFlag)));
        const tibo::editor::EditorStart start{options.commandTail,
                                              options.has(std::string(tibo::editor::RecoverFlag))};
        return tibo::editor::runTiboEdit(machine, start, state);
      });
}
