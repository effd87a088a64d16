#include "editor/tiboedit.h"
#include "kit/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(
      argc, argv, {"tiboedit", "Tibo II level editor", "0.8"},
      [](tibo::kit::Machine& machine, const tibo::kit::ProgramOptions& options) {
        return tibo::editor::runTiboEdit(machine, options.commandTail);
      });
}
