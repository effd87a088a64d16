// Any bytes as a demo text: it parses or gives a DemoSyntaxError, never anything else. A demo
// that parses is written and parsed again to the same demo.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/demo/demo.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& written) {
  std::fprintf(stderr, "%s\n--- written demo ---\n%s\n", what, written.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tibo::platform::Demo demo;
  try {
    demo = tibo::platform::parseDemo(text);
  } catch (const tibo::platform::DemoSyntaxError&) {
    return 0;
  }
  const std::string written = tibo::platform::formatDemo(demo);
  try {
    if (!(tibo::platform::parseDemo(written) == demo))
      fail("the written demo reads back otherwise", written);
  } catch (const tibo::platform::DemoSyntaxError& error) {
    fail(error.what(), written);
  }
  return 0;
}
