#include "files/name_value_lines.h"

#include <algorithm>

namespace tibo::files {

namespace {

constexpr std::string_view Blanks = " \t\r";

}  // namespace

std::string_view trimmedOfBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

void forEachNameValue(std::string_view text, const std::function<void(const NameValueLine&)>& each,
                      const std::function<void(int number)>& malformed) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view content = trimmedOfBlanks(line);
    if (content.empty() || content.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      malformed(number);
      continue;
    }
    std::string_view value = line.substr(equals + 1);
    value.remove_prefix(std::min(value.size(), value.find_first_not_of(Blanks)));
    each(NameValueLine{number, line, trimmedOfBlanks(line.substr(0, equals)), value});
  }
}

}  // namespace tibo::files
