#include "platform/sdl/startup_time.h"

#ifdef __linux__
#include <time.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "files/failure.h"
#include "files/plain_file.h"
#endif

namespace tibo::platform {

std::optional<double> secondsSinceProcessStart() {
#ifdef __linux__
  std::string line;
  try {
    line = files::readPlainFileStart("/proc/self/stat", 4096);
  } catch (const files::Failure&) {
    return std::nullopt;
  }
  line = line.substr(0, line.find('\n'));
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
