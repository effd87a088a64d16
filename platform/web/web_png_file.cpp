#ifdef __EMSCRIPTEN__

#include "files/failure.h"
#include "pc/palette.h"
#include "platform/png_file.h"

namespace tibo::platform {

// The browser build has no PNG library; nothing in the page writes pictures as files.
void writeIndexedPng(const std::string& path, const uint8_t*, int, int, int) {
  throw files::Failure(files::error_number::PathFileAccessError,
                       "cannot write " + path + " in the browser");
}

}  // namespace tibo::platform

#endif
