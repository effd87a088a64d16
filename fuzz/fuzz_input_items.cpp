// Any bytes as a typed answer line: the item parsers answer or refuse, never anything else, and
// agree with one another and with the level file's number reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/failure.h"
#include "level/item_reader.h"
#include "pc/input_items.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s\n--- line ---\n%.*s\n", what, static_cast<int>(line.size()),
               line.data());
  std::abort();
}

// The items are pieces of the line: joined again by commas they give the line back.
void checkSplit(std::string_view line) {
  const auto items = tibo::pc::splitInputItems(line);
  if (items.empty()) fail("no item at all", line);
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += ',';
    joined += items[i];
  }
  if (joined != line) fail("the items do not make up the line", line);
}

void checkNumbers(std::string_view line) {
  const auto number = tibo::pc::numberAnswer(line);
  if (number && !std::isfinite(*number)) fail("a number answer that is not finite", line);
  const auto integer = tibo::pc::integerAnswer(line);
  if (integer && (!number || std::nearbyint(*number) != *integer)) {
    fail("the integer answer is not the number answer rounded", line);
  }
  // A number typed at a question and the same item in a level file mean the same value.
  const auto items = tibo::pc::splitInputItems(line);
  if (items.size() != 1 || items.front().empty() || items.front().find(' ') != std::string::npos)
    return;
  try {
    const double fromFile = tibo::parseNumberItem(items.front());
    if (!number || *number != fromFile)
      fail("the answer and the level file read it otherwise", line);
  } catch (const tibo::files::Failure&) {
    if (number) fail("a number answer that a level file refuses", line);
  }
}

void checkText(std::string_view line) {
  const auto text = tibo::pc::textAnswer(line);
  if (text && text->size() > line.size()) fail("a text answer longer than the line", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  checkSplit(line);
  checkNumbers(line);
  checkText(line);
  return 0;
}
