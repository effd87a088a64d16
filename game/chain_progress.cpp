#include "game/chain_progress.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <ostream>

#include "files/failure.h"
#include "files/folders.h"
#include "files/name_value_lines.h"
#include "files/plain_file.h"
#include "files/replace_file.h"
#include "level/level_file.h"
#include "level/level_search.h"
#include "level/user_folders.h"

namespace tibo::game {

namespace {

constexpr std::string_view Heading =
    "# tibo2: the furthest level of a chain that a run has entered\n";
constexpr std::string_view StartsInstead = "; Play starts at the first level\n";

int16_t levelNumberOf(std::string_view value, int lineNumber) {
  int number = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc{} || end != value.data() + value.size() || number < 0 ||
      number > INT16_MAX) {
    throw ProgressError("line " + std::to_string(lineNumber) + ": number " +
                        files::quotedExcerpt(value) + " is not a level number (0 to 32767)");
  }
  return static_cast<int16_t>(number);
}

}  // namespace

ChainProgress parseChainProgress(std::string_view text) {
  std::optional<std::string> levelFile;
  std::optional<int16_t> levelNumber;
  const auto where = [](int number) { return "line " + std::to_string(number) + ": "; };
  files::forEachNameValue(
      text,
      [&](const files::NameValueLine& line) {
        // A level file's name may end in blanks (a command tail keeps them): they stay.
        if (line.name == "level" && !levelFile && !line.value.empty()) {
          levelFile = std::string(line.value);
        } else if (line.name == "number" && !levelNumber) {
          levelNumber = levelNumberOf(files::trimmedOfBlanks(line.value), line.number);
        } else {
          throw ProgressError(where(line.number) + files::quotedExcerpt(line.line) +
                              " is not a level or a number of its own");
        }
      },
      [&where](int number) { throw ProgressError(where(number) + "expected name = value"); });
  if (!levelFile || !levelNumber) throw ProgressError("no level and number in it");
  return ChainProgress{*levelFile, *levelNumber};
}

std::string formatChainProgress(const ChainProgress& progress) {
  return std::string(Heading) + "level = " + progress.levelFile +
         "\nnumber = " + std::to_string(progress.levelNumber) + "\n";
}

std::filesystem::path progressFileOfPlayer() {
  try {
    return stateFolder() / "progress.ini";
  } catch (const files::Failure&) {
    return {};
  }
}

std::optional<ChainProgress> readChainProgress(const std::filesystem::path& file,
                                               std::ostream& report) {
  std::string text;
  try {
    text = files::readPlainFile(file.string(), LargestLevelFile, "a level");
  } catch (const files::Failure& failure) {
    if (failure.number() == files::error_number::FileNotFound ||
        failure.number() == files::error_number::PathNotFound) {
      report << "tibo2: no progress remembered in " << file.string() << StartsInstead;
    } else {
      report << "tibo2: progress file " << file.string() << " not read: " << failure.what()
             << StartsInstead;
    }
    return std::nullopt;
  }
  try {
    return parseChainProgress(text);
  } catch (const ProgressError& damage) {
    report << "tibo2: progress file " << file.string() << " is damaged (" << damage.what() << ")"
           << StartsInstead;
  }
  return std::nullopt;
}

std::optional<ChainProgress> readProgressToContinue(const std::filesystem::path& file,
                                                    const LevelFolders& folders,
                                                    std::ostream& report) {
  std::optional<ChainProgress> progress = readChainProgress(file, report);
  if (!progress) return progress;
  try {
    if (lookUpLevelFile(progress->levelFile, folders).notFound.empty()) return progress;
  } catch (const files::Failure&) {
    // A folder on the way that cannot be searched: the level cannot be entered either.
  }
  report << "tibo2: the level " << file.string() << " remembers, " << progress->levelFile
         << ", is not there any more" << StartsInstead;
  return std::nullopt;
}

void writeChainProgress(const std::filesystem::path& file, const ChainProgress& progress,
                        std::ostream& report) {
  try {
    files::ensureFolder(file.parent_path());
    files::replaceFileBytes(file.string(), formatChainProgress(progress), recoveryFolderIfAny());
  } catch (const std::exception& failure) {
    report << "tibo2: progress not remembered in " << file.string() << ": " << failure.what()
           << "\n";
  }
}

}  // namespace tibo::game
