#include "platform/sdl/startup_time.h"

#ifdef __linux__
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#endif

namespace tibo::platform {

std::optional<double> secondsSinceProcessStart() {
#ifdef __linux__
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The name in parentheses may hold blanks; the fields after it start with the third.
  std::size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 3; field < 22; ++field) fields >> skipped;
  unsigned long long startTicks = 0;  // since boot
  if (!(fields >> startTicks)) return std::nullopt;
  timespec sinceBoot{};
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0 || ticksPerSecond <= 0) return std::nullopt;
  return static_cast<double>(sinceBoot.tv_sec) + sinceBoot.tv_nsec * 1e-9 -
         static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
#else
  return std::nullopt;
#endif
}

}  // namespace tibo::platform
