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

// F9 as the editor runs it: the check (the grade's own search for the shortest route), then the
// grade from the route found (rests, keys two frames off, every core). The slowest shipped level's
// time is the figure.
void beatableCheckWithGradeSlowestLevel(benchmark::State& state) {
  const std::vector<NamedLevel> levels = shippedLevels();
  std::string slowest;
  std::set<std::string> ungraded;  // no route survives the grade's jitter
  for (auto _ : state) {
    double longest = 0;
    for (const NamedLevel& named : levels) {
      const auto started = std::chrono::steady_clock::now();
      const solver::SolveResult result =
          solver::solveLevel(named.level, solver::playShortestOptions(0));
      const solver::Grade grade = solver::gradeForPlay(named.level, result, 0, nullptr);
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

// `tibolevel grade levels/`: every shipped level graded as a person plays (rests, two frames of
// jitter) on `threads` search threads. The whole campaign's time, or the slowest level's.
enum class GradeFigure { Campaign, SlowestLevel };

void gradeCampaign(benchmark::State& state, GradeFigure figure, int threads) {
  const std::vector<NamedLevel> levels = shippedLevels();
  solver::GradeOptions options;
  options.threads = threads;
  std::string slowest;
  for (auto _ : state) {
    double total = 0;
    double longest = 0;
    for (const NamedLevel& named : levels) {
      const solver::Grade grade = solver::gradeLevel(named.level, options);
      total += grade.seconds;
      if (grade.seconds > longest) {
        longest = grade.seconds;
        slowest = named.name;
      }
    }
    state.SetIterationTime(figure == GradeFigure::Campaign ? total : longest);
  }
  state.SetLabel(std::to_string(levels.size()) + " levels, slowest " + slowest);
}

}  // namespace

BENCHMARK(beatableCheckWithGradeSlowestLevel)
    ->Name("solver/beatable_check_with_grade_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(gradeCampaign, campaign_2_threads, GradeFigure::Campaign, 2)
    ->Name("solver/grade_campaign_2_threads")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(gradeCampaign, slowest_2_threads, GradeFigure::SlowestLevel, 2)
    ->Name("solver/grade_slowest_level_2_threads")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(gradeCampaign, campaign_every_core, GradeFigure::Campaign, 0)
    ->Name("solver/grade_campaign_every_core")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

BENCHMARK(beatableCheckSlowestLevel)
    ->Name("solver/beatable_check_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace tibo::bench
