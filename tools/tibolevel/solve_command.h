#pragma once

#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

// tibolevel solve FILE [--min-gap K] [--max-frames N] [--demo OUT]
int runSolve(Arguments arguments, std::ostream& out, std::ostream& err);

}  // namespace tibo::tibolevel
