#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "files/failure.h"
#include "level/level_file.h"
#include "solver/grade.h"
#include "tools/tibolevel/solve_command.h"

namespace tibo::tibolevel {

namespace {

std::string gradeText(const solver::Grade& grade) {
  return grade.route.solved() ? std::to_string(grade.grade) : "-";
}

std::string framesText(const solver::SolveResult& result) {
  return result.solved() ? std::to_string(result.frames()) : "-";
}

int gradeFile(const std::string& path, const solver::GradeOptions& options, std::ostream& out) {
  Level level;
  readLevelFile(path, level);
  const solver::Grade grade = solver::gradeLevel(level, options);
  out << "grade " << gradeText(grade) << "\n";
  if (!grade.shortest.solved()) {
    out << "no route with a key every " << options.lowestGap << " frames at most\n";
    return ExitFailure;
  }
  out << "shortest route " << grade.shortest.frames() << " frames (a key every "
      << options.lowestGap << " frames at most, exact timing)\n";
  if (!grade.route.solved()) {
    out << "no route found that survives a jitter of " << options.jitter << "\n";
    return ExitFailure;
  }
  out << "route at grade " << grade.grade << ": " << describeRoute(grade.figures) << "\n";
  return ExitSuccess;
}

// The .lev entries of the folder, by name; a link that leads nowhere or round in a loop is one too,
// so that its row says why it was not read.
std::vector<std::filesystem::path> levelFilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".lev") continue;
    std::error_code error;
    if (entry.is_regular_file(error) || error || entry.is_symlink(error)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The table of every .lev file in the folder, by name, as the README shows it. A file that cannot
// be read is named on `err` and marked in its row, and the others are graded all the same; the
// answer is then ExitFailure.
int gradeFolder(const std::filesystem::path& dir, const solver::GradeOptions& options,
                std::ostream& out, std::ostream& err) {
  const std::vector<std::filesystem::path> files = levelFilesIn(dir);
  out << "| level | size | gravity | grade | shortest route | route at the grade | slack |\n"
      << "| --- | --- | --- | --- | --- | --- | --- |\n";
  double seconds = 0;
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
          << ") | - | - | - | - | - |\n";
      ++unread;
      continue;
    }
    const solver::Grade grade = solver::gradeLevel(level, options);
    seconds += grade.seconds;
    out << "| " << name << " | " << level.header.width << "×" << level.header.height << " | "
        << formatGravity(level.header.gravity) << " | " << gradeText(grade) << " | "
        << framesText(grade.shortest) << " | " << framesText(grade.route) << " | "
        << (grade.route.solved() ? slackText(grade.figures) : "-") << " |\n";
  }
  out << "graded " << files.size() - unread << " levels in " << std::fixed << std::setprecision(1)
      << seconds << " s";
  if (unread != 0) out << "; " << unread << " not read";
  out << "\n";
  return unread == 0 ? ExitSuccess : ExitFailure;
}

}  // namespace

int runGrade(Arguments operands, std::ostream& out, std::ostream& err) {
  solver::GradeOptions options;
  long states = 0;
  const bool budgetGiven = operands.size() == 3 && operands[1] == "--max-states";
  if (operands.size() == 2 || (operands.size() == 3 && !budgetGiven) ||
      (budgetGiven && !parseCount(operands[2], 1, 1L << 31, states))) {
    err << "usage: tibolevel grade FILE|DIR [--max-states S]\n"
           "  --max-states S  states at most for each key gap's search (default "
        << options.statesPerGap << ")\n";
    return ExitUsage;
  }
  if (budgetGiven) options.statesPerGap = states;
  const std::string& path = operands[0];
  if (std::filesystem::is_directory(path)) return gradeFolder(path, options, out, err);
  return gradeFile(path, options, out);
}

}  // namespace tibo::tibolevel
