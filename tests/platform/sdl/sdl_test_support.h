/*
 * Decodes a PNG from disk through libpng's simplified interface into one packed integer per pixel,
 * so tests can compare colours with plain hex numbers; a failed read throws.
 */
#pragma once

#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"

namespace tibo::sdltest {

using test_support::TemporaryDirectory;

// A PNG file read back as 0xRRGGBB values, row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

inline RgbImage readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read " + path);
  }
  // Set before the size is computed and the read finished: both depend on it, and libpng converts
  // other source formats to it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path);
  }
  RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  // Rows have no padding, so bytes 12 34 56 (hex) give 0x123456 anywhere in the image.
  for (std::size_t at = 0; at + 2 < bytes.size(); at += 3) {
    rgb.pixels.push_back(uint32_t{bytes[at]} << 16 | uint32_t{bytes[at + 1]} << 8 | bytes[at + 2]);
  }
  return rgb;
}

}  // namespace tibo::sdltest
