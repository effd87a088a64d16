#include "platform/sdl/screenshot_path.h"

#include <cstdio>
#include <system_error>

namespace tibo::platform {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& directory) {
  for (long number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "tibo-%04ld.png", number);
    std::filesystem::path candidate = directory / name;
    std::error_code unused;
    if (!std::filesystem::exists(candidate, unused)) return candidate;
  }
}

}  // namespace tibo::platform
