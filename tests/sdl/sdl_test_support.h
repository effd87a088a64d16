/*
 * Gives tests a scratch directory and reads PNG files back for comparison. A test has a picture
 * written to a name from at() and passes that name to readPng while the directory object still
 * lives. Setup and reading throw std::runtime_error on failure.
 */
#pragma once

#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tibo::sdltest {

// A fresh directory under the system's temporary directory, removed with all it holds.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    // mkdtemp writes the final name over the six X's, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "tibo-sdl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string at(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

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
  // Must come before PNG_IMAGE_SIZE, which depends on the format: at three bytes a pixel, 2 by 2
  // pixels take 12.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path);
  }
  RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t at = 0; at + 2 < bytes.size(); at += 3) {
    rgb.pixels.push_back(uint32_t{bytes[at]} << 16 | uint32_t{bytes[at + 1]} << 8 | bytes[at + 2]);
  }
  return rgb;
}

}  // namespace tibo::sdltest
