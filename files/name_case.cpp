#include "files/name_case.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_status.h"

namespace tibo::files {
namespace {

// Only the letters A..Z and a..z differ by case; other bytes, also those above 127, match
// themselves.
char foldCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldCase(x) == foldCase(y);
         });
}

// The entry of `directory` whose name matches `name` but for case; of several, the first in byte
// order, so the choice does not depend on the order the directory lists them in. A directory that
// cannot be listed has none: the name is then opened as typed, and lookup goes on elsewhere.
std::optional<std::string> findIgnoringCase(const std::string& directory, const std::string& name) {
  const std::string listed = directory.empty() ? "." : directory;
  std::error_code error;
  std::vector<std::string> matches;
  for (std::filesystem::directory_iterator entries(listed, error), end; !error && entries != end;
       entries.increment(error)) {
    std::string entryName = entries->path().filename().string();
    if (equalIgnoringCase(entryName, name)) matches.push_back(std::move(entryName));
  }
  if (error || matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> components;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t slash = path.find('/', begin);
    components.push_back(path.substr(begin, slash - begin));
    if (slash == std::string::npos) return components;
    begin = slash + 1;
  }
}

}  // namespace

// Components are matched from the left. Where one has no match, it and the rest stay as typed, so
// that opening the result reports the first part that really is missing.
std::string resolveFileNameCase(const std::string& path) {
  if (path.empty() || entryExists(path)) return path;
  const std::vector<std::string> components = splitComponents(path);
  std::string resolved;  // the components matched so far, each followed by '/'
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    std::string chosen = component;
    const bool special = component.empty() || component == "." || component == "..";
    if (!special && !entryExists(resolved + component)) {
      const auto match = findIgnoringCase(resolved, component);
      if (!match) {
        for (std::size_t rest = i; rest < components.size(); ++rest) {
          resolved += components[rest];
          if (rest + 1 < components.size()) resolved += '/';
        }
        return resolved;
      }
      chosen = *match;
    }
    resolved += chosen;
    if (!last) resolved += '/';
  }
  return resolved;
}

}  // namespace tibo::files
