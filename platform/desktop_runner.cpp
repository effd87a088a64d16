#include "platform/program_runner.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <optional>

#include "files/failure.h"
#include "pc/machine.h"
#include "platform/demo/demo.h"
#include "platform/demo/demo_backends.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_run.h"
#include "platform/run_outputs.h"

namespace tibo::platform {

namespace {

// A demo to play goes between the backend and the machine; a recording goes outside that, so it
// records what the machine is given.
int runOn(pc::Backend& backend, const ProgramOptions& options, const std::optional<Demo>& demo,
          const ProgramBody& body) {
  pc::Backend* used = &backend;
  std::optional<DemoPlayer> player;
  if (demo) used = &player.emplace(*used, *demo);
  std::optional<DemoRecorder> recorder;
  if (!options.recordPath.empty()) used = &recorder.emplace(*used, options.recordPath);
  int status = 0;
  try {
    pc::Machine machine(*used);
    status = body(machine, options);
  } catch (const pc::ProgramEnd& end) {
    status = end.status;
  }
  if (recorder) recorder->finish();
  return status;
}

int runHeadless(const ProgramInfo& info, const ProgramOptions& options, const BackendRun& run) {
  HeadlessBackend backend;
  prepareHeadlessRun(backend, options);
  int status = run(backend);
  for (const std::string& path : missedScreenshots(backend, options)) {
    std::cerr << info.executable << ": " << path << " not written: the run ended after "
              << backend.framesShown() << " pictures\n";
  }
  return status;
}

}  // namespace

int runDesktopProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
                      const WindowRun& openWindow) {
  // A write past the file-size limit then fails with EFBIG, which a save reports with its error
  // number, instead of ending the program and losing the level.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info);
  if (std::optional<int> status = answerCommandLine(line, info)) return *status;
  const ProgramOptions& options = line.options;
  if (std::optional<std::string> refusal = refusedReplacement(options)) {
    std::cerr << info.executable << ": " << *refusal << "\n";
    return 2;
  }
  std::optional<Demo> demo;
  if (!options.demoPath.empty()) {
    try {
      demo = readDemoFile(options.demoPath);
    } catch (const DemoSyntaxError& error) {
      std::cerr << info.executable << ": " << error.what() << "\n";
      return 2;
    } catch (const files::Failure& failure) {
      reportFailure(info, failure);
      return 2;
    }
  }
  const BackendRun run = [&](pc::Backend& backend) { return runOn(backend, options, demo, body); };
  return reportingFailures(info, [&] {
    return options.headless ? runHeadless(info, options, run) : openWindow(info, options, run);
  });
}

}  // namespace tibo::platform
