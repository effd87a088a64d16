#include <iostream>

#include "platform/program_runner.h"

namespace tibo::platform {

// The runner of a build without the desktop backend: everything but the window.
int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  return runDesktopProgram(
      argc, argv, info, body,
      [](const ProgramInfo& program, const ProgramOptions&, const BackendRun&) {
        std::cerr << program.executable << ": this build has no window; run it with --headless\n";
        return 2;
      });
}

}  // namespace tibo::platform
