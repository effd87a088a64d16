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

std::vector<NamedLevel> levelsIn(const char* folder) {
  std::vector<NamedLevel> levels;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".lev") continue;
    NamedLevel named{entry.path().filename().string(), {}};
    readLevelFile(entry.path().string(), named.level);
    levels.push_back(std::move(named));
  }
  std::sort(levels.begin(), levels.end(),
            [](const NamedLevel& a, const NamedLevel& b) { return a.name < b.name; });
  return levels;
}

std::vector<NamedLevel> shippedLevels() {
  return levelsIn(TIBO_LEVELS_DIR);
}

// F9 as the editor runs it on one level: the check, then the grade from the route it found. False
// when no route survives the grade's jitter.
bool beatableCheckWithGrade(const NamedLevel& named, benchmark::State& state) {
  const solver::SolveResult result =
      solver::solveLevel(named.level, solver::playShortestOptions(0));
  if (!result.solved()) state.SkipWithError(("not beatable: " + named.name).c_str());
  return solver::gradeForPlay(named.level, result, 0, nullptr).route.solved();
}

// The editor's beatable check alone: the grade's search for the shortest route on every core.
// Each iteration checks every shipped level and counts the time of the slowest, the figure with
// a target.
void beatableCheckSlowestLevel(benchmark::State& state) {
  const std::vector<NamedLevel> levels = shippedLevels();
  std::string slowest;
  for (auto _ : state) {
    double longest = 0;
    for (const NamedLevel& named : levels) {
      const auto started = std::chrono::steady_clock::now();
      const solver::SolveResult result =
          solver::solveLevel(named.level, solver::playShortestOptions(0));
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
      const bool graded = beatableCheckWithGrade(named, state);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (!graded) ungraded.insert(named.name);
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

void gradeLevels(benchmark::State& state, const std::vector<NamedLevel>& levels, GradeFigure figure,
                 int threads) {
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

void gradeCampaign(benchmark::State& state, GradeFigure figure, int threads) {
  gradeLevels(state, shippedLevels(), figure, threads);
}

// The long levels of bench/long_levels/ (tools/campaign/make_long_levels.py): 4000 to 12,500
// pixels of hops, drops, a zigzag climb and warp rooms.
void gradeLongLevels(benchmark::State& state) {
  gradeLevels(state, levelsIn(TIBO_LONG_LEVELS_DIR), GradeFigure::SlowestLevel, 2);
}

// A row for each shipped level's F9, timed by the benchmark itself.
const bool PerLevelBeatableRows = [] {
  for (const NamedLevel& named : shippedLevels()) {
    benchmark::RegisterBenchmark(("solver/beatable_check_with_grade/" + named.name).c_str(),
                                 [named](benchmark::State& state) {
                                   for (auto _ : state) {
                                     if (!beatableCheckWithGrade(named, state)) {
                                       state.SetLabel("no grade");
                                     }
                                   }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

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
BENCHMARK(gradeLongLevels)
    ->Name("solver/grade_long_level_2_threads")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(gradeCampaign, campaign_every_core, GradeFigure::Campaign, 0)
    ->Name("solver/grade_campaign_every_core")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Manual time makes the library use the time set in each iteration instead of its own clock.
BENCHMARK(beatableCheckSlowestLevel)
    ->Name("solver/beatable_check_slowest_level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace tibo::bench
