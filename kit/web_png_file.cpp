#ifdef __EMSCRIPTEN__

#include "kit/headless_backend.h"
#include "level/failure.h"

namespace tibo::kit {

// The standard 16-colour palette; the desktop build defines it beside its PNG writer.
const uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The browser build has no PNG library; nothing in the page writes pictures as files.
void writeIndexedPng(const std::string& path, const uint8_t*, int, int, int) {
  throw Failure(error_number::PathFileAccessError, "cannot write " + path + " in the browser");
}

}  // namespace tibo::kit

#endif
