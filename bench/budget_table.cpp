/*
 * Collects one time in microseconds per benchmark while the library reports its runs, then sets
 * those times against budgets in a Markdown table. ReportRuns fills a map keyed by benchmark name,
 * and the table looks up both the figures and the baseline there. A negative time stands for a
 * missing or failed benchmark throughout, so the lookups need no separate error path.
 */
#include "bench/budget_table.h"

#include <unistd.h>

#include <cstdio>

namespace tibo::bench {

namespace {

double toMicroseconds(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return value / 1e3;
    case benchmark::kMicrosecond:
      return value;
    case benchmark::kMillisecond:
      return value * 1e3;
    case benchmark::kSecond:
      return value * 1e6;
  }
  return value;
}

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Picks the unit by size: 0.25 gives "250.0 ns", 25000 gives "25 ms" and 2000000 gives "2.00 s".
std::string microsecondsText(double microseconds) {
  if (microseconds < 1) return formatted("%.1f ns", microseconds * 1e3);
  if (microseconds < 10) return formatted("%.2f µs", microseconds);
  if (microseconds < 1e4) return formatted("%.1f µs", microseconds);
  if (microseconds < 1e6) return formatted("%.0f ms", microseconds / 1e3);
  return formatted("%.2f s", microseconds / 1e6);
}

}  // namespace

BudgetReporter::BudgetReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void BudgetReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The function name leaves out suffixes such as the iteration count or manual time, so lookups
    // work with the plain registered name.
    const std::string name = run.run_name.function_name;
    Result& result = results_[name];
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Mean, deviation and other aggregates are dropped; single runs and the median go on.
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // Once a median is stored, a later single run must not replace it. Without a median, the last
    // run reported wins.
    if (result.fromMedian && !median) continue;
    result.fromMedian = median;
    result.label = run.report_label;
    // The adjusted time is per iteration but in the benchmark's own unit, so it is converted
    // before benchmarks are compared.
    result.microseconds =
        run.error_occurred ? -1 : toMicroseconds(run.GetAdjustedRealTime(), run.time_unit);
  }
}

double BudgetReporter::microseconds(const std::string& benchmark) const {
  const auto found = results_.find(benchmark);
  return found == results_.end() ? -1 : found->second.microseconds;
}

std::string BudgetReporter::label(const std::string& benchmark) const {
  const auto found = results_.find(benchmark);
  return found == results_.end() ? "" : found->second.label;
}

void printBudgetTable(std::ostream& out, const BudgetReporter& results,
                      const std::vector<Budget>& budgets, const std::string& baseline) {
  const double empty = results.microseconds(baseline);
  out << "\n| figure | measured | target | share of target | in empty frames |\n"
      << "| --- | --- | --- | --- | --- |\n";
  out << "| empty frame (clear + present), the baseline | "
      << (empty < 0 ? "not run" : microsecondsText(empty)) << " | | | 1 |\n";
  for (const Budget& budget : budgets) {
    const double measured = results.microseconds(budget.benchmark);
    out << "| " << budget.figure;
    const std::string label = results.label(budget.benchmark);
    if (!label.empty()) out << " (" << label << ")";
    if (measured < 0) {
      out << " | not run | | | |\n";
      continue;
    }
    std::string value;
    std::string target;
    double share = 0;
    switch (budget.kind) {
      case Budget::Kind::AtMostMicroseconds:
        value = microsecondsText(measured);
        target = "≤ " + microsecondsText(budget.limit);
        share = measured / budget.limit;
        break;
      case Budget::Kind::AtLeastPerSecond:
        value = formatted("%.0f frames/s", 1e6 / measured);
        target = formatted("≥ %.0f frames/s", budget.limit);
        // A rate is turned into time per frame, so that a smaller share is better here too: a
        // limit of 1e6 a second allows 1 µs, and 0.5 µs measured is a share of 50 %.
        share = measured / (1e6 / budget.limit);
        break;
      case Budget::Kind::MeasureOnly:
        value = microsecondsText(measured);
        target = "measure";
        break;
    }
    // The verdict uses the unrounded share, and exactly 100 % still counts as met.
    const std::string shareText =
        budget.kind == Budget::Kind::MeasureOnly
            ? ""
            : formatted("%.0f %%", share * 100) + (share <= 1 ? " (met)" : " (MISSED)");
    // Left blank when the baseline is negative (not run) or zero, which also avoids dividing by
    // zero.
    const std::string emptyText = empty > 0 ? formatted("%.2f", measured / empty) : "";
    out << " | " << value << " | " << target << " | " << shareText << " | " << emptyText << " |\n";
  }
}

}  // namespace tibo::bench
