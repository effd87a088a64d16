#include "platform/sdl/screenshot_path.h"

#include <cstdio>

#include "files/file_status.h"

namespace tibo::platform {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& directory) {
  for (long number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "tibo-%04ld.png", number);
    std::filesystem::path candidate = directory / name;
    if (!files::entryExists(candidate.string())) return candidate;
  }
}

}  // namespace tibo::platform
