#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/budget_table.h"

// Runs the benchmarks, then prints the table of figures against their targets.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using Kind = tibo::bench::Budget::Kind;
  const std::vector<tibo::bench::Budget> budgets = {
      {"game/frame_max_level", "one game frame of the max level", Kind::AtMostMicroseconds, 400},
      {"editor/frame_max_level", "one editor frame of the max level", Kind::AtMostMicroseconds,
       400},
      {"editor/overview_frame_max_level", "one frame of the editor's overview of the max level",
       Kind::AtMostMicroseconds, 400},
      {"title/frame", "one title-menu frame", Kind::AtMostMicroseconds, 100},
      {"game/play_step_no_drawing", "the play step without drawing (max level)",
       Kind::AtLeastPerSecond, 1e6},
      {"solver/beatable_check_slowest_level",
       "the beatable check (the grade's shortest route, every core), slowest shipped level",
       Kind::AtMostMicroseconds, 1e6},
      {"solver/beatable_check_with_grade_slowest_level",
       "F9 as the editor runs it, the check and the grade (every core), slowest shipped level",
       Kind::AtMostMicroseconds, 2e6},
      {"solver/grade_campaign_2_threads",
       "tibolevel grade levels/ (rests, jitter 2), 2 threads; run under taskset -c 0,1 for 2 cores",
       Kind::AtMostMicroseconds, 60e6},
      {"solver/grade_slowest_level_2_threads", "the slowest level's grade, 2 threads",
       Kind::AtMostMicroseconds, 10e6},
      {"solver/grade_long_level_2_threads",
       "the slowest grade of bench/long_levels/ (4000 to 12,500 pixels), 2 threads",
       Kind::AtMostMicroseconds, 10e6},
      {"solver/grade_campaign_every_core", "tibolevel grade levels/, every core", Kind::MeasureOnly,
       0},
      {"sdl/convert_page", "SDL: one shown page to texture pixels", Kind::AtMostMicroseconds, 100},
      {"sdl/present_default_window", "SDL: presenting one picture at the default window size",
       Kind::MeasureOnly, 0},
  };
  tibo::bench::BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  tibo::bench::printBudgetTable(std::cout, reporter, budgets, "baseline/empty_frame");
  return 0;
}
