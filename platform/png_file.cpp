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

// Writes the rows with libpng; `describe` sets the header (and palette) of the picture.
template <typename Describe>
void writePng(const std::string& path, std::vector<png_bytep>& rows, Describe describe) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) failWriting(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) failWriting(path);
  png_infop info = png_create_info_struct(png);
  // libpng reports its errors by long jump; the rows are prepared before it can jump.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    failWriting(path);
  }
  png_init_io(png, file.get());
  describe(png, info);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) failWriting(path);
}

}  // namespace

void writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     int background) {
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
  writePng(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
  });
}

void writeRgbaPng(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::vector<png_byte> bytes;
  bytes.reserve(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<png_byte>(pixels[i] >> shift));
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = bytes.data() + static_cast<size_t>(y) * width * 4;
  writePng(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  });
}

}  // namespace tibo::kit
