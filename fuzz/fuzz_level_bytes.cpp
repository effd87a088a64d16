// Any bytes as a level file: they read as a level or fail with a Failure, never anything else. A
// level that reads can be written again, and reads back from its own bytes as the same level; only
// gravity may move, by the rounding of its 16 written digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "level/level.h"
#include "level/level_bytes.h"

namespace {

// Sixteen significant digits keep a double within half a unit of the 16th digit.
constexpr double GravityTolerance = 1e-15;

[[noreturn]] void fail(const char* what, const std::string& bytes) {
  std::fprintf(stderr, "%s\n--- written bytes ---\n%s\n", what, bytes.c_str());
  std::abort();
}

void requireCountsInTable(const tibo::LevelHeader& header, const std::string& written) {
  for (int count : {header.wallCount, header.platformCount, header.textCount, header.warpCount}) {
    if (count > tibo::MaxObjectsPerKind) fail("a count above the table size was read", written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tibo::Level level;
  try {
    tibo::readLevel(bytes, level);
  } catch (const tibo::files::Failure&) {
    return 0;
  }
  std::string written;
  try {
    written = tibo::formatLevel(level);
  } catch (const tibo::files::Failure& failure) {
    fail(failure.what(), std::string(bytes));  // a level that was read cannot be saved
  }
  requireCountsInTable(level.header, written);

  tibo::Level again;
  try {
    tibo::readLevel(written, again);
  } catch (const tibo::files::Failure& failure) {
    fail(failure.what(), written);
  }
  const double gravity = level.header.gravity;
  if (std::fabs(again.header.gravity - gravity) > GravityTolerance * std::fabs(gravity)) {
    fail("gravity read back to another value", written);
  }
  again.header.gravity = gravity;
  if (tibo::formatLevel(again) != written) fail("written bytes read back differently", written);
  return 0;
}
