#include "game/play_trace.h"
#include "kit/program.h"

int main(int argc, char** argv) {
  return tibo::kit::runProgram(argc, argv, {"tibo2", "Tibo II", "0.8"},
                               tibo::game::runTibo2Program);
}
