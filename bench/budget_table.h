#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tibo::bench {

// A figure of the performance table: a benchmark and what it has to meet.
struct Budget {
  enum class Kind {
    AtMostMicroseconds,  // time per frame, no more than `limit` microseconds
    AtLeastPerSecond,    // frames a second, no fewer than `limit`
    MeasureOnly,         // no target: the figure is reported as it is
  };
  std::string benchmark;
  std::string figure;
  Kind kind = Kind::MeasureOnly;
  double limit = 0;
};

// Prints the usual console lines and keeps the time per iteration of every benchmark (the median
// when repetitions were asked for).
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  // In colour only on a terminal.
  BudgetReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // Microseconds per iteration; negative when the benchmark did not run or failed.
  double microseconds(const std::string& benchmark) const;
  std::string label(const std::string& benchmark) const;

 private:
  struct Result {
    double microseconds = -1;
    bool fromMedian = false;
    std::string label;
  };
  std::map<std::string, Result> results_;
};

// The Markdown table: each figure with its share of the budget and its cost in empty frames
// (clear + present) measured in the same run.
void printBudgetTable(std::ostream& out, const BudgetReporter& results,
                      const std::vector<Budget>& budgets, const std::string& baseline);

}  // namespace tibo::bench
