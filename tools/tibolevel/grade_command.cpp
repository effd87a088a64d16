#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "files/failure.h"
#include "files/folders.h"
#include "level/level_file.h"
#include "solver/grade.h"
#include "tools/tibolevel/solve_command.h"

namespace tibo::tibolevel {

namespace {

bool gaveUp(const solver::Grade& grade) {
  return grade.climbEnd == solver::SolveOutcome::StateBudget;
}

std::string gradeText(const solver::Grade& grade) {
  if (grade.route.solved()) return std::to_string(grade.grade);
  return gaveUp(grade) ? "gave up" : "-";
}

std::string framesText(const solver::SolveResult& result) {
  if (result.outcome == solver::SolveOutcome::StateBudget) return "gave up";
  return result.solved() ? std::to_string(result.frames()) : "-";
}

// "120,90 (frame 34), grade 7"
std::string hardestText(const solver::Grade& grade) {
  const solver::HardestSegment& hardest = grade.hardest;
  return std::to_string(hardest.start.x) + "," + std::to_string(hardest.start.y) + " (frame " +
         std::to_string(hardest.firstFrame) + "), grade " + std::to_string(hardest.grade);
}

std::string gaveUpText(const solver::GradeOptions& options) {
  return "gave up after " + std::to_string(options.statesPerGap) + " states (--max-states " +
         std::to_string(options.statesPerGap) + "): no route found and none ruled out";
}

int gradeFile(const std::string& path, const solver::GradeOptions& options, std::ostream& out) {
  Level level;
  readLevelFile(path, level);
  const solver::Grade grade = solver::gradeLevel(level, options);
  out << "grade " << gradeText(grade) << "\n";
  if (grade.shortest.solved()) {
    out << "shortest route " << grade.shortest.frames() << " frames (a key every "
        << options.lowestGap << " frames at most, exact timing)\n";
  } else if (grade.shortest.outcome == solver::SolveOutcome::StateBudget) {
    out << "shortest route not found: gave up after " << grade.shortest.statesStored
        << " states (--shortest-states " << solver::shortestStates(options)
        << "); each key gap searched all the same, within " << grade.framesPerGap << " frames\n";
  } else {
    out << "no route with a key every " << options.lowestGap << " frames at most\n";
    return ExitFailure;
  }
  if (!grade.route.solved()) {
    if (gaveUp(grade)) {
      out << "at a key every " << options.lowestGap << " frames: " << gaveUpText(options) << "\n";
    } else {
      out << "no route found that survives a jitter of " << options.jitter << "\n";
    }
    return ExitFailure;
  }
  out << "route at grade " << grade.grade << ": " << describeRoute(grade.figures);
  if (options.rests) out << ", " << restsText(grade.rests());
  out << "\n";
  if (options.rests) out << "hardest segment from " << hardestText(grade) << "\n";
  if (gaveUp(grade)) {
    out << "at a key every " << grade.grade + 1 << " frames: " << gaveUpText(options) << "\n";
  }
  return ExitSuccess;
}

// The table of every .lev file in the folder, by name, as the README shows it. A file that cannot
// be read is named on `err` and marked in its row, and the others are graded all the same; the
// answer is then ExitFailure.
int gradeFolder(const std::filesystem::path& dir, const solver::GradeOptions& options,
                std::ostream& out, std::ostream& err) {
  const std::vector<std::filesystem::path> files = files::filesIn(dir, ".lev");
  out << "| level | size | gravity | grade | rests | hardest segment | shortest route | route at "
         "the grade | slack |\n"
      << "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
  double seconds = 0;
  double slowest = 0;
  std::string slowestName;
  std::size_t unread = 0;
  for (const std::filesystem::path& file : files) {
    Level level;
    const std::string name = file.filename().string();
    try {
      readLevelFile(file.string(), level);
    } catch (const files::Failure& failure) {
      err << "tibolevel: " << file.string() << ": error " << failure.number() << ": "
          << failure.what() << "\n";
      out << "| " << name << " | not read (error " << failure.number()
          << ") | - | - | - | - | - | - | - |\n";
      ++unread;
      continue;
    }
    const solver::Grade grade = solver::gradeLevel(level, options);
    seconds += grade.seconds;
    if (grade.seconds >= slowest) {
      slowest = grade.seconds;
      slowestName = name;
    }
    const bool solved = grade.route.solved();
    out << "| " << name << " | " << level.header.width << "×" << level.header.height << " | "
        << formatGravity(level.header.gravity) << " | " << gradeText(grade) << " | "
        << (solved ? std::to_string(grade.rests()) : "-") << " | "
        << (solved ? hardestText(grade) : "-") << " | " << framesText(grade.shortest) << " | "
        << framesText(grade.route) << " | " << (solved ? slackText(grade.figures) : "-") << " |\n";
  }
  out << "graded " << files.size() - unread << " levels in " << std::fixed << std::setprecision(1)
      << seconds << " s";
  if (!slowestName.empty()) out << " (slowest " << slowestName << ", " << slowest << " s)";
  if (unread != 0) out << "; " << unread << " not read";
  out << "\n";
  return unread == 0 ? ExitSuccess : ExitFailure;
}

struct GradeCommand {
  std::string path;
  solver::GradeOptions options;
};

// Answers an error message, or "" when the arguments are good.
std::string parseGradeArguments(Arguments arguments, GradeCommand& command) {
  struct CountOption {
    const char* name;
    long low;
    long high;
    void (*set)(solver::GradeOptions& options, long value);
  };
  static const CountOption CountOptions[] = {
      {"--max-states", 1, 1L << 31, [](solver::GradeOptions& o, long v) { o.statesPerGap = v; }},
      {"--shortest-states", 1, 1L << 31, [](solver::GradeOptions& o, long v) { o.maxStates = v; }},
      {"--jitter", 0, 2, [](solver::GradeOptions& o, long v) { o.jitter = static_cast<int>(v); }},
      {"--max-frames", 1, solver::MaxFrames,
       [](solver::GradeOptions& o, long v) { o.maxFrames = v; }},
      {"--threads", 0, 1024,
       [](solver::GradeOptions& o, long v) { o.threads = static_cast<int>(v); }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const CountOption* count = nullptr;
    for (const CountOption& option : CountOptions) {
      if (argument == option.name) count = &option;
    }
    if (count != nullptr) {
      long number = 0;
      if (i + 1 >= arguments.size()) return argument + " needs a value";
      if (!parseCount(arguments[++i], count->low, count->high, number)) {
        return argument + " takes a whole number from " + std::to_string(count->low) + " to " +
               std::to_string(count->high);
      }
      count->set(command.options, number);
    } else if (argument == "--no-rests") {
      command.options.rests = false;
    } else if (argument.starts_with("--") || !command.path.empty()) {
      return "unexpected argument \"" + argument + "\"";
    } else {
      command.path = argument;
    }
  }
  return command.path.empty() ? "a level file or folder is needed" : "";
}

void printGradeUsage(std::ostream& stream) {
  const solver::GradeOptions defaults;
  stream << "usage: tibolevel grade FILE|DIR [--jitter J] [--max-frames N] [--max-states S]\n"
            "                       [--shortest-states S] [--threads T] [--no-rests]\n"
            "  --jitter J      each key may come up to J frames early or late, 0 to 2\n"
            "                  (default "
         << defaults.jitter
         << ")\n"
            "  --max-frames N  routes up to N frames at each key gap (default: twice the\n"
            "                  shortest route and 50 more, or 3000 when none was found)\n"
            "  --max-states S  states at most for each key gap's search (default "
         << defaults.statesPerGap
         << "),\n"
            "                  and for the shortest route's if more than "
         << defaults.maxStates
         << "\n"
            "  --shortest-states S  states at most for the shortest route's search (default\n"
            "                  "
         << defaults.maxStates
         << "); the key gaps are searched even when it gives up\n"
            "  --threads T     search threads, 0 for every core (default 0)\n"
            "  --no-rests      one whole route from the start, never standing still to wait\n";
}

}  // namespace

int runGrade(Arguments operands, std::ostream& out, std::ostream& err) {
  if (std::find(operands.begin(), operands.end(), "--help") != operands.end()) {
    printGradeUsage(out);
    return ExitSuccess;
  }
  GradeCommand command;
  const std::string problem = parseGradeArguments(operands, command);
  if (!problem.empty()) {
    err << "tibolevel grade: " << problem << "\n";
    printGradeUsage(err);
    return ExitUsage;
  }
  if (std::filesystem::is_directory(command.path)) {
    return gradeFolder(command.path, command.options, out, err);
  }
  return gradeFile(command.path, command.options, out);
}

}  // namespace tibo::tibolevel
