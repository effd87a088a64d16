#include <charconv>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "level/level_file.h"
#include "solver/solver.h"
#include "tools/tibolevel/solve_command.h"
#include "tools/tibolevel/solve_demo.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

namespace {

// Pictures a solution demo runs on after its goal frame: the completion screen's wipe and panel.
constexpr long DemoLinger = 90;

bool parseCount(const std::string& text, long low, long high, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

struct SolveCommand {
  std::string levelPath;
  std::string demoPath;
  solver::SolveOptions options;
};

// Answers an error message, or "" when the arguments are good.
std::string parseSolveArguments(Arguments arguments, SolveCommand& command) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool takesValue = argument == "--min-gap" || argument == "--max-frames" || argument == "--demo";
    if (takesValue && i + 1 >= arguments.size()) return argument + " needs a value";
    long number = 0;
    if (argument == "--min-gap") {
      if (!parseCount(arguments[++i], 1, solver::MaxMinGap, number)) {
        return "--min-gap takes a whole number from 1 to " + std::to_string(solver::MaxMinGap);
      }
      command.options.minGap = static_cast<int>(number);
    } else if (argument == "--max-frames") {
      if (!parseCount(arguments[++i], 1, solver::MaxFrames, number)) {
        return "--max-frames takes a whole number from 1 to " + std::to_string(solver::MaxFrames);
      }
      command.options.maxFrames = number;
    } else if (argument == "--demo") {
      command.demoPath = arguments[++i];
    } else if (argument.starts_with("--") || !command.levelPath.empty()) {
      return "unexpected argument \"" + argument + "\"";
    } else {
      command.levelPath = argument;
    }
  }
  return command.levelPath.empty() ? "a level file is needed" : "";
}

}  // namespace

int runSolve(Arguments arguments, std::ostream& out, std::ostream& err) {
  SolveCommand command;
  std::string problem = parseSolveArguments(arguments, command);
  if (!problem.empty()) {
    err << "tibolevel solve: " << problem << "\n"
        << "usage: tibolevel solve FILE [--min-gap K] [--max-frames N] [--demo OUT]\n"
        << "  --min-gap K     a key only after K - 1 frames without one (default 3)\n"
        << "  --max-frames N  give up on inputs longer than N frames (default 3000)\n"
        << "  --demo OUT      write the input as a demo that tibo2 --playdemo plays\n";
    return ExitUsage;
  }
  Level level;
  readLevelFile(command.levelPath, level);
  solver::SolveResult result = solver::solveLevel(level, command.options);
  double rate = result.seconds > 0 ? result.framesSimulated / result.seconds : 0;
  std::ostringstream figures;
  figures << result.framesSimulated << " frames searched in " << std::fixed << std::setprecision(2)
          << result.seconds << " s (" << std::setprecision(0) << rate << " frames/s), "
          << result.statesStored << " states";
  if (!result.solved()) {
    out << "no solution within " << command.options.maxFrames << " frames\n"
        << figures.str() << "\n";
    return ExitFailure;
  }
  out << "solved in " << result.keys.size() << " frames\n" << figures.str() << "\n";
  if (!command.demoPath.empty()) {
    long first = firstPlayPicture(command.levelPath);
    kit::writeDemoFile(command.demoPath, solutionDemo(result.keys, first, DemoLinger));
    out << "demo written to " << command.demoPath << "\n";
  }
  return ExitSuccess;
}

}  // namespace tibo::tibolevel
