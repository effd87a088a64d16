/*
 * Times the solver on every level file in the levels directory and reports the slowest level of
 * each iteration. The levels are read once before the timed loop, so file access stays out of the
 * figure.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "level/level_file.h"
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
  // Directory order is unspecified; sorting by name keeps the order of checks the same between
  // runs.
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
    // Levels taking 0.2, 0.7 and 0.3 s count as 0.7 s, not as their sum of 1.2 s.
    state.SetIterationTime(longest);
  }
  // The name is the slowest level of the last iteration, which may differ from earlier ones.
  state.SetLabel("slowest of " + std::to_string(levels.size()) + ": " + slowest);
}

}  // namespace

// Manual time makes the library use the time set in each iteration instead of its own clock.
BENCHMARK(beatableCheckSlowestLevel)
    ->Name("solver/beatable_check_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace tibo::bench
