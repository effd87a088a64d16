#include "tests/hostile/screenshot.h"

#include "tests/support/indexed_png.h"

namespace tibo::hostile {

void showScreenshot(const std::string& path, platform::HeadlessBackend& backend) {
  const test_support::IndexedPicture image = test_support::readIndexedPng(path);
  pc::Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = image.pixels.data();
  picture.backgroundColor = image.background;
  backend.show(picture);
}

}  // namespace tibo::hostile
