#include "tests/hostile/screenshot.h"

#include "pc/palette.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tibo::hostile {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

struct IndexedImage {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<uint8_t> pixels;
  uint32_t colourZero = 0;  // 0xRRGGBB of palette entry 0
};

// False when libpng gave up on the file; the caller owns nothing that a long jump could leak.
bool readIndexed(FILE* file, IndexedImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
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
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.colourZero =
      uint32_t{palette[0].red} << 16 | uint32_t{palette[0].green} << 8 | palette[0].blue;
  image.pixels.resize(std::size_t{image.width} * image.height);
  std::vector<png_bytep> rows(image.height);
  for (png_uint_32 y = 0; y < image.height; ++y)
    rows[y] = &image.pixels[std::size_t{y} * image.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

void showScreenshot(const std::string& path, kit::HeadlessBackend& backend) {
  const std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("no screenshot " + path);
  IndexedImage image;
  if (!readIndexed(file.get(), image)) throw std::runtime_error("not a palette PNG: " + path);
  int background = -1;
  for (int colour = 15; colour >= 0; --colour) {
    if (kit::Palette[colour] == image.colourZero) background = colour;
  }
  if (background < 0) throw std::runtime_error("colour 0 is no palette colour in " + path);
  kit::Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels = image.pixels.data();
  picture.backgroundColor = background;
  backend.show(picture);
}

}  // namespace tibo::hostile
