#include "kit/program.h"

#include <exception>
#include <iostream>

#include "kit/headless_backend.h"
#include "kit/machine.h"
#include "kit/program_headless.h"
#include "kit/program_options.h"
#include "kit/sdl_backend.h"
#include "level/failure.h"

namespace tibo::kit {

namespace {

int runOn(Backend& backend, const ProgramOptions& options, const ProgramBody& body) {
  try {
    Machine machine(backend);
    return body(machine, options);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

int runHeadless(const ProgramInfo& info, const ProgramOptions& options, const ProgramBody& body) {
  HeadlessBackend backend;
  prepareHeadlessRun(backend, options, info.executable);
  int status = runOn(backend, options, body);
  for (const std::string& path : missedScreenshots(backend, options)) {
    std::cerr << info.executable << ": " << path << " not written: the run ended after "
              << backend.framesShown() << " pictures\n";
  }
  return status;
}

int runOnDesktop(const ProgramInfo& info, const ProgramOptions& options, const ProgramBody& body) {
  SdlSettings settings;
  settings.title = info.windowTitle;
  settings.scale = options.scale;
  settings.aspect = options.aspect;
  settings.fullscreen = options.fullscreen;
  SdlBackend backend(settings);
  return runOn(backend, options, body);
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << usageText(info);
      return 0;
    case CommandLine::Action::Version:
      std::cout << info.executable << " " << info.version << "\n";
      return 0;
    case CommandLine::Action::Refuse:
      std::cerr << info.executable << ": " << line.problem << "\n"
                << "Try '" << info.executable << " --help' for the options.\n";
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  try {
    return line.options.headless ? runHeadless(info, line.options, body)
                                 : runOnDesktop(info, line.options, body);
  } catch (const Failure& failure) {
    std::cerr << info.executable << ": " << failure.what() << " (error " << failure.number()
              << ")\n";
  } catch (const std::exception& failure) {
    std::cerr << info.executable << ": " << failure.what() << "\n";
  }
  return 1;
}

}  // namespace tibo::kit
