#pragma once

#include <optional>

namespace tibo::platform {

// Seconds since this process started, to the kernel's clock tick (10 ms); empty where the system
// does not tell.
std::optional<double> secondsSinceProcessStart();

}  // namespace tibo::platform
