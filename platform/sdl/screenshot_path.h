#pragma once

#include <filesystem>

namespace tibo::platform {

// The first of tibo-0001.png, tibo-0002.png, ... that does not exist yet in `directory`.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& directory);

}  // namespace tibo::platform
