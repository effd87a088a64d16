#include "editor/tiboedit.h"
#include "kit/program.h"

int main(int argc, char** argv) {
  using tibo::editor::RecoverFlag;
  const tibo::kit::ProgramInfo info{
      "tiboedit",
      "Tibo II level editor",
      "0.8",
      {{std::string(RecoverFlag), "start with the newest recovery copy of unsaved changes"}}};
  return tibo::kit::runProgram(
      argc, argv, info, [](tibo::kit::Machine& machine, const tibo::kit::ProgramOptions& options) {
        tibo::editor::EditorState state;
        const tibo::editor::EditorStart start{
            options.commandTail, tibo::kit::hasProgramFlag(options, std::string(RecoverFlag))};
        return tibo::editor::runTiboEdit(machine, start, state);
      });
}
