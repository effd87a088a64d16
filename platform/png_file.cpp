#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "pc/failure.h"
#include "pc/palette.h"
#include "platform/png_file.h"

namespace tibo::kit {

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

[[noreturn]] void failWriting(const std::string& path) {
  throw Failure(error_number::PathFileAccessError, "cannot write " + path);
}

}  // namespace

void writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     int background) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) failWriting(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) failWriting(path);
  png_infop info = png_create_info_struct(png);
  // libpng reports its errors by long jump; the rows are prepared before it can jump.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width);
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = Palette[i == 0 ? (background & 15) : i];
    colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)};
  }
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    failWriting(path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) failWriting(path);
}

}  // namespace tibo::kit
