#pragma once

#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {

// tibolevel render FILE OUT.png
int runRender(Arguments operands, std::ostream& out, std::ostream& err);

}  // namespace tibo::tibolevel
