#pragma once

// The per-user state files (settings, progress) are lines of `name = value`. Blank lines and lines
// whose first non-blank is '#' are comments; a line may end in "\r\n".

#include <functional>
#include <string_view>

namespace tibo::files {

struct NameValueLine {
  int number = 0;         // counted from 1
  std::string_view line;  // the whole line, without its line end
  std::string_view name;  // blanks around it removed
  std::string_view
      value;  // blanks in front removed; those behind kept (a file name may end in them)
};

// The blanks a name or value is trimmed of.
std::string_view trimmedOfBlanks(std::string_view text);

// Calls `each` for every line that is not a comment, in order; `malformed(number)` for one without
// an '=' (it is expected to throw; when it returns, the line is passed over).
void forEachNameValue(std::string_view text, const std::function<void(const NameValueLine&)>& each,
                      const std::function<void(int number)>& malformed);

}  // namespace tibo::files
