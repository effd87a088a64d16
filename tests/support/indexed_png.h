#pragma once

// Reads a palette PNG as the programs write them (writeIndexedPng): the colour indices, and the
// colour that palette entry 0 shows as, found in the standard palette.
#include <cstdint>
#include <string>
#include <vector>

namespace tibo::test_support {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row
  int background = 0;           // the standard colour that colour 0 shows as
};

// Throws std::runtime_error when the file is missing or is no such picture.
IndexedPicture readIndexedPng(const std::string& path);

}  // namespace tibo::test_support
