#include "platform/run_outputs.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "files/failure.h"
#include "files/file_status.h"
#include "files/plain_file.h"
#include "platform/demo/demo.h"

namespace tibo::platform {
namespace {

constexpr std::size_t LookedAtBytes = 65536;

// How many whole numbers the line holds, each but the first after one blank; 0 when it is
// anything else.
std::size_t numbersOnLine(std::string_view line) {
  std::size_t count = 0;
  std::size_t at = 0;
  for (;;) {
    if (at < line.size() && line[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at == digits) return 0;
    ++count;
    if (at == line.size()) return count;
    if (line[at] != ' ') return 0;
    ++at;
  }
}

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

bool looksLikePng(std::string_view start) {
  return start.starts_with(PngSignature);
}

struct KindRule {
  std::string_view name;  // "a demo"
  bool (*recognises)(std::string_view start);
  bool wholeLines;  // a text file, looked at in whole lines
};

KindRule ruleFor(OutputKind kind) {
  switch (kind) {
    case OutputKind::Demo:
      return {"a demo", looksLikeDemo, true};
    case OutputKind::PlayTrace:
      return {"a play trace", looksLikePlayTrace, true};
    case OutputKind::PngPicture:
      break;
  }
  return {"a PNG picture", looksLikePng, false};
}

// The start of the plain file at `path` in whole lines, or nullopt when it cannot be read.
std::optional<std::string> startOf(const std::string& path, std::uintmax_t size, bool wholeLines) {
  std::string start;
  try {
    start = files::readPlainFileStart(path, LookedAtBytes);
  } catch (const files::Failure&) {
    return std::nullopt;
  }
  // npos + 1: nothing whole
  if (wholeLines && start.size() < size) start.erase(start.rfind('\n') + 1);
  return start;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto canonical = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  };
  return canonical(a) == canonical(b);
}

}  // namespace

bool looksLikePlayTrace(std::string_view start) {
  std::size_t fields = 0;
  while (!start.empty()) {
    const std::size_t end = start.find('\n');
    const std::size_t count = numbersOnLine(start.substr(0, end));
    if (count < 2 || (fields != 0 && count != fields)) return false;
    fields = count;
    start.remove_prefix(end == std::string_view::npos ? start.size() : end + 1);
  }
  return true;
}

std::optional<std::string> refusedReplacement(const ProgramOptions& options) {
  if (!options.recordPath.empty() && !options.tracePath.empty() &&
      sameFile(options.recordPath, options.tracePath)) {
    return "--record and --trace name the same file, " + options.recordPath;
  }
  if (options.force) return std::nullopt;
  std::optional<std::string> refused =
      refusedReplacement(options.recordPath, OutputKind::Demo, "--record");
  if (!refused) refused = refusedReplacement(options.tracePath, OutputKind::PlayTrace, "--trace");
  for (const auto& shot : options.screenshots) {
    if (!refused)
      refused = refusedReplacement(shot.second, OutputKind::PngPicture, "--screenshot-at");
  }
  if (refused) *refused += "; --force replaces it";
  return refused;
}

std::optional<std::string> refusedReplacement(const std::string& path, OutputKind kind,
                                              std::string_view option) {
  const std::optional<std::uintmax_t> plainSize =
      path.empty() ? std::nullopt : files::plainFileSize(path);
  if (!plainSize || *plainSize == 0) return std::nullopt;
  const KindRule rule = ruleFor(kind);
  const std::uintmax_t size = *plainSize;
  const std::optional<std::string> start = startOf(path, size, rule.wholeLines);
  // A file with no whole line in its start (a binary file, a level behind a long run of blanks)
  // shows nothing of a demo or a trace: not of the kind, though it looks empty.
  if (start && !start->empty() && rule.recognises(*start)) return std::nullopt;
  return std::string(option) + " would replace " + path + ", which " +
         (start ? "is not " : "cannot be read to tell whether it is ") + std::string(rule.name);
}

}  // namespace tibo::platform
