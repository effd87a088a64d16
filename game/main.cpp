#include "game/play_trace.h"
#include "game/program_info.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(argc, argv, tibo::game::tibo2ProgramInfo(),
                               tibo::game::runTibo2Program);
}
