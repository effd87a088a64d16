#include "platform/program_runner.h"
#include "platform/sdl/sdl_backend.h"

namespace tibo::kit {

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  return runDesktopProgram(
      argc, argv, info, body,
      [](const ProgramInfo& program, const ProgramOptions& options, const BackendRun& run) {
        SdlSettings settings;
        settings.title = program.windowTitle;
        settings.scale = options.scale;
        settings.aspect = options.aspect;
        settings.fullscreen = options.fullscreen;
        SdlBackend backend(settings);
        return run(backend);
      });
}

}  // namespace tibo::kit
