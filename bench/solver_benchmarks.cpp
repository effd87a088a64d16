#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "solver/grade.h"
#include "solver/solver.h"

namespace tibo::bench {

namespace {

struct NamedLevel {
  std::string name;
  Level level;
};

std::vector<NamedLevel> shippedLevels() {
  std::vector<NamedLevel> levels;
  for (const auto& entry : std::filesystem::directory_iterator(TIBO_LEVELS_DIR)) {
    if (entry.path().extension() != ".lev") continue;
    NamedLevel named{entry.path().filename().string(), {}};
    readLevelFile(entry.path().string(), named.level);
    levels.push_back(std::move(named));
  }
  std::sort(levels.begin(), levels.end(),
            [](const NamedLevel& a, const NamedLevel& b) { return a.name < b.name; });
  return levels;
}

// The editor's beatable check: the solver with its defaults on every core. Each iteration checks
// every shipped level and counts the time of the slowest, the figure with a target.
void beatableCheckSlowestLevel(benchmark::State& state) {
  const std::vector<NamedLevel> levels = shippedLevels();
  std::string slowest;
  for (auto _ : state) {
    double longest = 0;
    for (const NamedLevel& named : levels) {
      const auto started = std::chrono::steady_clock::now();
      const solver::SolveResult result = solver::solveLevel(named.level, solver::SolveOptions{});
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (!result.solved()) state.SkipWithError(("not beatable: " + named.name).c_str());
      if (seconds > longest) {
        longest = seconds;
        slowest = named.name;
      }
    }
    state.SetIterationTime(longest);
  }
  state.SetLabel("slowest of " + std::to_string(levels.size()) + ": " + slowest);
}

// F9 as the editor runs it: the check, then the grade of the route found (rests, keys two frames
// off, every core). The slowest shipped level's time is the figure.
void beatableCheckWithGradeSlowestLevel(benchmark::State& state) {
  const std::vector<NamedLevel> levels = shippedLevels();
  std::string slowest;
  std::set<std::string> ungraded;  // no route survives the grade's jitter
  for (auto _ : state) {
    double longest = 0;
    for (const NamedLevel& named : levels) {
      const auto started = std::chrono::steady_clock::now();
      const solver::SolveResult result = solver::solveLevel(named.level, solver::SolveOptions{});
      const solver::Grade grade = solver::gradeForPlay(named.level, 0, nullptr);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (!result.solved()) state.SkipWithError(("not beatable: " + named.name).c_str());
      if (!grade.route.solved()) ungraded.insert(named.name);
      if (seconds > longest) {
        longest = seconds;
        slowest = named.name;
      }
    }
    state.SetIterationTime(longest);
  }
  std::string label = "slowest of " + std::to_string(levels.size()) + ": " + slowest;
  for (const std::string& name : ungraded) label += ", no grade: " + name;
  state.SetLabel(label);
}

}  // namespace

BENCHMARK(beatableCheckWithGradeSlowestLevel)
    ->Name("solver/beatable_check_with_grade_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK(beatableCheckSlowestLevel)
    ->Name("solver/beatable_check_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace tibo::bench
