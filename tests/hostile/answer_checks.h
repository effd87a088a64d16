#pragma once

#include <string>
#include <string_view>

#include "pc/machine.h"

namespace tibo::hostile {

// True when the prompt screen shows "Redo from start" on a line of its own right above the
// question `prompt`, at whose end the cursor waits.
bool showsRedoBefore(const pc::Machine& machine, std::string_view prompt);

// True when "Redo from start" stands anywhere on the prompt screen.
bool showsRedo(const pc::Machine& machine);

}  // namespace tibo::hostile
