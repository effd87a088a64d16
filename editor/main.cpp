#include "editor/program_info.h"
#include "editor/tiboedit.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(
      argc, argv, tibo::editor::tiboeditProgramInfo(),
      [](tibo::kit::Machine& machine, const tibo::kit::ProgramOptions& options) {
        return tibo::editor::runTiboEdit(machine, options.commandTail);
      });
}
