#include <png.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "files/output_file.h"
#include "pc/palette.h"
#include "platform/png_file.h"

namespace tibo::platform {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is the string given to png_set_write_fn. libpng delivers the file in pieces, so
  // each one is appended.
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// Passing null instead would select libpng's default flush, which takes the io pointer for a
// FILE*.
void noFlush(png_structp) {}

[[noreturn]] void failEncoding(const std::string& path) {
  throw files::Failure(files::error_number::OutOfMemory, "out of memory: the picture for " + path);
}

// The PNG file's bytes for these rows; `describe` sets the header (and palette). libpng fails only
// when it runs out of memory.
template <typename Describe>
std::string encodePng(const std::string& path, std::vector<png_bytep>& rows, Describe describe) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) failEncoding(path);
  png_infop info = png_create_info_struct(png);
  // libpng reports its errors by long jump; the rows are prepared before it can jump.
  std::string bytes;
  // setjmp answers 0 at first and nonzero when libpng jumps back here after an error. Both
  // structures are destroyed before the throw.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    failEncoding(path);
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  describe(png, info);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::string encodeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                             int background) {
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width);
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = pc::Palette[i == 0 ? (background & 15) : i];
    colours[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)};
  }
  return encodePng(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
  });
}

std::string encodeRgbaPng(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::vector<png_byte> bytes;
  bytes.reserve(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // Shifting puts red, green, blue and alpha in file order on any machine: 0x11223344 becomes 11
    // 22 33 44.
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<png_byte>(pixels[i] >> shift));
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // The rows point into bytes, so they are taken once it is full, and it must not grow until the
  // encoding is done.
  for (int y = 0; y < height; ++y) rows[y] = bytes.data() + static_cast<size_t>(y) * width * 4;
  return encodePng(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  });
}

}  // namespace

void writeIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     int background) {
  files::writeWholeFile(path, encodeIndexedPng(path, pixels, width, height, background));
}

void writeRgbaPng(const std::string& path, const uint32_t* pixels, int width, int height) {
  files::writeWholeFile(path, encodeRgbaPng(path, pixels, width, height));
}

}  // namespace tibo::platform
