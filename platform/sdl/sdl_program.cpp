#include <iostream>

#include "platform/desktop_settings.h"
#include "platform/program_runner.h"
#include "platform/sdl/sdl_backend.h"

namespace tibo::platform {

namespace {

// An empty path stands for a program that remembers nothing; both the reading and the writing are
// then skipped.
std::filesystem::path settingsFileOf(const ProgramInfo& info) {
  return info.settingsFile ? info.settingsFile() : std::filesystem::path();
}

}  // namespace

// The window starts as the command line and the remembered settings ask; what it ended with is
// remembered for the next run, also when the program failed.
int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  return runDesktopProgram(
      argc, argv, info, body,
      [](const ProgramInfo& program, const ProgramOptions& given, const BackendRun& run) {
        const std::filesystem::path settingsFile = settingsFileOf(program);
        const ProgramOptions options =
            settingsFile.empty()
                ? given
                : withRememberedSettings(
                      given, readDesktopSettings(settingsFile, program.executable, std::cerr));
        SdlSettings settings;
        settings.title = program.windowTitle;
        settings.scale = options.scale;
        settings.aspect = options.aspect;
        settings.fullscreen = options.fullscreen;
        const std::filesystem::path shots =
            program.screenshotFolder ? program.screenshotFolder() : std::filesystem::path();
        if (!shots.empty()) {
          settings.screenshotDirectory = shots.string();
          settings.makeScreenshotDirectory = true;
        }
        SdlBackend backend(settings);
        const auto remember = [&] {
          if (settingsFile.empty()) return;
          writeDesktopSettings(settingsFile, settingsToRemember(options, backend.fullscreen()),
                               program.executable, std::cerr);
        };
        try {
          const int status = run(backend);
          remember();
          return status;
        } catch (...) {
          remember();
          throw;
        }
      });
}

}  // namespace tibo::platform
