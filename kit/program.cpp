/*
 * Turns a command line into a run of the program body and an exit status. runProgram checks the
 * options and reads the demo, if one is named, then picks the headless or the desktop backend;
 * both ways meet in runOn, which stacks the demo wrappers, builds the Machine and calls the body.
 * A ProgramEnd thrown there is an ordinary end with its own status, not an error. Status 2 means a
 * refused command line or an unusable demo, and 1 a failure during the run.
 */
#include "kit/program.h"

#include <exception>
#include <iostream>
#include <optional>

#include "kit/demo.h"
#include "kit/demo_backends.h"
#include "kit/headless_backend.h"
#include "kit/machine.h"
#include "kit/program_headless.h"
#include "kit/program_options.h"
#include "kit/sdl_backend.h"
#include "level/failure.h"

namespace tibo::kit {

namespace {

// A demo to play goes between the backend and the machine; a recording goes outside that, so it
// records what the machine is given.
int runOn(Backend& backend, const ProgramOptions& options, const std::optional<Demo>& demo,
          const ProgramBody& body) {
  try {
    Backend* used = &backend;
    // The wrappers refer to the backend beneath them and are built innermost first. Declared ahead
    // of the machine, they are destroyed after it, so `used` stays valid for the machine's whole
    // life.
    std::optional<DemoPlayer> player;
    if (demo) used = &player.emplace(*used, *demo);
    std::optional<DemoRecorder> recorder;
    if (!options.recordPath.empty()) used = &recorder.emplace(*used, options.recordPath);
    Machine machine(*used);
    return body(machine, options);
  } catch (const ProgramEnd& end) {
    // Caught here rather than in runProgram, so that runHeadless still gets a status and goes on
    // to report the screenshots that were missed.
    return end.status;
  }
}

int runHeadless(const ProgramInfo& info, const ProgramOptions& options,
                const std::optional<Demo>& demo, const ProgramBody& body) {
  HeadlessBackend backend;
  prepareHeadlessRun(backend, options, info.executable);
  int status = runOn(backend, options, demo, body);
  // Reached after a normal return or a ProgramEnd; a Failure passes straight through to
  // runProgram. A missed screenshot is only reported and leaves the status as it was.
  for (const std::string& path : missedScreenshots(backend, options)) {
    std::cerr << info.executable << ": " << path << " not written: the run ended after "
              << backend.framesShown() << " pictures\n";
  }
  return status;
}

int runOnDesktop(const ProgramInfo& info, const ProgramOptions& options,
                 const std::optional<Demo>& demo, const ProgramBody& body) {
  SdlSettings settings;
  settings.title = info.windowTitle;
  settings.scale = options.scale;
  settings.aspect = options.aspect;
  settings.fullscreen = options.fullscreen;
  SdlBackend backend(settings);
  return runOn(backend, options, demo, body);
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info.flags);
  // parseCommandLine is given only info.flags, so this check, which needs the whole ProgramInfo,
  // comes afterwards and joins the ordinary refusals by changing the action.
  if (line.action == CommandLine::Action::Run && !line.options.tracePath.empty() &&
      !writesPlayTrace(info)) {
    line.action = CommandLine::Action::Refuse;
    line.problem =
        "option '--trace' writes frames of play, which " + info.executable + " does not have";
  }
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
  // Read before a backend exists, so a bad demo file is reported without a window being opened.
  // Without a demo path this stays empty and runOn adds no player.
  std::optional<Demo> demo;
  if (!line.options.demoPath.empty()) {
    try {
      demo = readDemoFile(line.options.demoPath);
    } catch (const DemoSyntaxError& error) {
      std::cerr << info.executable << ": " << error.what() << "\n";
      return 2;
    } catch (const Failure& failure) {
      std::cerr << info.executable << ": " << failure.what() << "\n";
      return 2;
    }
  }
  try {
    return line.options.headless ? runHeadless(info, line.options, demo, body)
                                 : runOnDesktop(info, line.options, demo, body);
  } catch (const Failure& failure) {
    std::cerr << info.executable << ": " << failure.what() << " (error " << failure.number()
              << ")\n";
  } catch (const std::exception& failure) {
    std::cerr << info.executable << ": " << failure.what() << "\n";
  }
  // Only the two handlers above lead here; a run that ends normally has already returned its
  // status.
  return 1;
}

}  // namespace tibo::kit
