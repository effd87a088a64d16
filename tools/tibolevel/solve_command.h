#pragma once

#include <string>

#include "solver/route.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

// tibolevel solve FILE [--min-gap K] [--jitter J] [--max-frames N] [--max-states S] [--threads T]
// [--no-rests] [--demo OUT]
int runSolve(Arguments arguments, std::ostream& out, std::ostream& err);

// tibolevel grade FILE|DIR [--jitter J] [--max-states S] [--threads T] [--no-rests]
int runGrade(Arguments arguments, std::ostream& out, std::ostream& err);

// "25 frames, 4 keys, smallest key gap 9, slack 2" ("slack 12+" at the most told apart).
std::string describeRoute(const solver::RouteFigures& figures);
// "1 rest", "3 rests".
std::string restsText(long rests);
// The slack alone: "2", or "12+" at the most told apart.
std::string slackText(const solver::RouteFigures& figures);

}  // namespace tibo::tibolevel
