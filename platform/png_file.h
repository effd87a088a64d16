#pragma once

#include <cstdint>
#include <string>

namespace tibo::kit {

// Writes colour indices as a palette PNG with the standard palette; colour 0 is shown as palette
// colour `background`. The file is written whole or not at all, and a failure throws Failure
// with the numbers of pc/output_file.h (61 a full disk). Written with libpng, on the desktop only:
// the browser build writes no picture files.
void writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     int background);

}  // namespace tibo::kit
