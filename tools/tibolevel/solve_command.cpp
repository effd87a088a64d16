#include "tools/tibolevel/solve_command.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "level/level_file.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "tools/tibolevel/solve_demo.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

namespace {

// Pictures a solution demo runs on after its goal frame: the completion screen's wipe and panel.
constexpr long DemoLinger = 90;

struct SolveCommand {
  std::string levelPath;
  std::string demoPath;
  solver::SolveOptions options = withRests();

  static solver::SolveOptions withRests() {
    solver::SolveOptions options;
    options.rests = true;
    return options;
  }
};

// One option that takes a whole number: its inclusive range and how to store it. The setter is a
// plain function pointer, so the lambdas in the table must capture nothing.
struct CountOption {
  const char* name;
  long low;
  long high;
  void (*set)(solver::SolveOptions& options, long value);
};

// The ranges keep values small enough for the setters that narrow a long to an int. A new numeric
// option needs a row here and a line in the usage text.
const CountOption CountOptions[] = {
    {"--min-gap", 1, solver::MaxMinGap,
     [](solver::SolveOptions& o, long v) { o.minGap = static_cast<int>(v); }},
    {"--max-frames", 1, solver::MaxFrames,
     [](solver::SolveOptions& o, long v) { o.maxFrames = v; }},
    {"--max-states", 1, 1L << 31, [](solver::SolveOptions& o, long v) { o.maxStates = v; }},
    {"--jitter", 0, solver::MaxSlack,
     [](solver::SolveOptions& o, long v) { o.jitter = static_cast<int>(v); }},
    {"--threads", 0, 1024,
     [](solver::SolveOptions& o, long v) { o.threads = static_cast<int>(v); }},
};

// Answers an error message, or "" when the arguments are good.
std::string parseSolveArguments(Arguments arguments, SolveCommand& command) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const CountOption* count = nullptr;
    for (const CountOption& option : CountOptions) {
      if (argument == option.name) count = &option;
    }
    const bool takesValue = count != nullptr || argument == "--demo";
    if (takesValue && i + 1 >= arguments.size()) return argument + " needs a value";
    if (count != nullptr) {
      long number = 0;
      if (!parseCount(arguments[++i], count->low, count->high, number)) {
        return argument + " takes a whole number from " + std::to_string(count->low) + " to " +
               std::to_string(count->high);
      }
      count->set(command.options, number);
    } else if (argument == "--demo") {
      command.demoPath = arguments[++i];
    } else if (argument == "--no-rests") {
      command.options.rests = false;
    } else if (argument.starts_with("--") || !command.levelPath.empty()) {
      return "unexpected argument \"" + argument + "\"";
    } else {
      command.levelPath = argument;
    }
  }
  if (command.options.jitter >= command.options.minGap) {
    return "--jitter must be smaller than --min-gap";
  }
  return command.levelPath.empty() ? "a level file is needed" : "";
}

void printSolveUsage(std::ostream& err) {
  err << "usage: tibolevel solve FILE [--min-gap K] [--jitter J] [--max-frames N] [--max-states "
         "S]\n"
         "                       [--threads T] [--no-rests] [--demo OUT]\n"
         "  --min-gap K     a key only after K - 1 frames without one (default 3)\n"
         "  --jitter J      only a route that still wins with any one key J frames early or\n"
         "                  late counts; below K (default 0)\n"
         "  --max-frames N  give up on inputs longer than N frames (default 3000)\n"
         "  --max-states S  give up after S states, about 100 bytes each (default "
      << solver::DefaultMaxStates
      << ")\n"
         "  --threads T     search threads, 0 for every core (default 0)\n"
         "  --no-rests      one whole route from the start; by default Tibo may stop on a\n"
         "                  platform and wait, and the keys after it start afresh\n"
         "  --demo OUT      write the input as a demo that tibo2 --playdemo plays, waiting\n"
         "                  2 x J + 5 frames (at least K - 1) at each rest\n";
}

}  // namespace

std::string describeRoute(const solver::RouteFigures& figures) {
  std::ostringstream line;
  line << figures.frames << " frames, " << figures.keyCount << " keys, smallest key gap ";
  // A gap needs two keys, so a route with none or one shows a dash.
  if (figures.keyCount < 2) {
    line << "-";
  } else {
    line << figures.smallestGap;
  }
  line << ", slack " << slackText(figures);
  return line.str();
}

std::string restsText(long rests) {
  return std::to_string(rests) + (rests == 1 ? " rest" : " rests");
}

// At MaxSlack the true slack may be larger, which the plus sign tells.
std::string slackText(const solver::RouteFigures& figures) {
  return std::to_string(figures.slack) + (figures.slack == solver::MaxSlack ? "+" : "");
}

int runSolve(Arguments arguments, std::ostream& out, std::ostream& err) {
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
    printSolveUsage(out);
    return ExitSuccess;
  }
  SolveCommand command;
  std::string problem = parseSolveArguments(arguments, command);
  if (!problem.empty()) {
    err << "tibolevel solve: " << problem << "\n";
    printSolveUsage(err);
    return ExitUsage;
  }
  if (const auto refused =
          refusedOutput(command.demoPath, platform::OutputKind::Demo, "--demo", err)) {
    return *refused;
  }
  Level level;
  readLevelFile(command.levelPath, level);
  const solver::SolveOptions& options = command.options;
  solver::SolveResult result = solver::solveLevel(level, options);
  double rate = result.seconds > 0 ? result.framesSimulated / result.seconds : 0;
  std::ostringstream figures;
  figures << result.framesSimulated << " frames searched in " << std::fixed << std::setprecision(2)
          << result.seconds << " s (" << std::setprecision(0) << rate << " frames/s), "
          << result.statesStored << " states";
  if (options.jitter > 0) figures << ", " << result.routesTried << " routes tried";
  switch (result.outcome) {
    case solver::SolveOutcome::Found:
      break;
    case solver::SolveOutcome::StateBudget:
      out << figures.str() << "\n";
      err << "tibolevel solve: gave up after " << result.statesStored << " states (--max-states "
          << options.maxStates << "): no route found and none ruled out\n";
      return ExitFailure;
    case solver::SolveOutcome::NoSolution:
    case solver::SolveOutcome::Cancelled:
      out << "no solution within " << options.maxFrames << " frames";
      if (options.jitter > 0) {
        out << " that survives a jitter of " << options.jitter << " (among the routes tried)";
      }
      out << "\n" << figures.str() << "\n";
      return ExitFailure;
  }
  const std::vector<solver::SolveKey> typed = solver::typedKeys(result, options);
  solver::RouteFigures route = solver::routeFigures(level, typed, options.jumpUsed);
  route.frames = result.frames();
  out << "solved in " << result.frames() << " frames\n"
      << "route: " << describeRoute(route);
  if (options.rests) {
    out << ", " << restsText(static_cast<long>(result.restFrames.size()));
  }
  out << "\n" << figures.str() << "\n";
  if (!command.demoPath.empty()) {
    long first = firstPlayPicture(command.levelPath);
    platform::writeDemoFile(command.demoPath, solutionDemo(typed, first, DemoLinger));
    out << "demo written to " << command.demoPath << "\n";
  }
  return ExitSuccess;
}

}  // namespace tibo::tibolevel
