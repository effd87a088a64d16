#include "tests/support/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pc/palette.h"

namespace tibo::test_support {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// False when libpng gave up on the file; the caller owns nothing that a long jump could leak.
bool readIndexed(FILE* file, IndexedPicture& picture, uint32_t& colourZero) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // A fatal libpng error jumps back here with a non-zero value, so this must come before the first
  // read call.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_colorp palette = nullptr;
  int colours = 0;
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 || png_get_PLTE(png, info, &palette, &colours) == 0 ||
      colours < 1) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  colourZero = uint32_t{palette[0].red} << 16 | uint32_t{palette[0].green} << 8 | palette[0].blue;
  // Sized before the row pointers are taken, since a later resize could leave them dangling.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        &picture.pixels[static_cast<std::size_t>(y) * picture.width];
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

IndexedPicture readIndexedPng(const std::string& path) {
  const std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("no picture " + path);
  IndexedPicture picture;
  uint32_t colourZero = 0;
  if (!readIndexed(file.get(), picture, colourZero)) {
    throw std::runtime_error("not a palette PNG: " + path);
  }
  picture.background = -1;
  for (int colour = 15; colour >= 0; --colour) {
    if (pc::Palette[colour] == colourZero) picture.background = colour;
  }
  if (picture.background < 0) throw std::runtime_error("colour 0 is no palette colour in " + path);
  return picture;
}

}  // namespace tibo::test_support
