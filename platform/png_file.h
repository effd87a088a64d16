#pragma once

#include <cstdint>
#include <string>

namespace tibo::platform {

// Writes colour indices as a palette PNG with the standard palette; colour 0 is shown as palette
// colour `background`. The file is written whole or not at all, and a failure throws Failure
// with the numbers of files/output_file.h (61 a full disk). The desktop writes it with libpng; the
// browser build has no picture files and always fails.
void writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     int background);

// Writes 0xRRGGBBAA pixels, row by row, as a PNG with an alpha channel (the desktop only).
void writeRgbaPng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace tibo::platform
