#include "game/screens.h"
#include "kit/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(
      argc, argv, {"tibo2", "Tibo II", "0.8"},
      [](tibo::kit::Machine& machine, const tibo::kit::ProgramOptions& options) {
        return tibo::game::runTibo2(machine, options.commandTail);
      });
}
