#include "level/user_folders.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "files/failure.h"
#include "files/plain_file.h"

namespace tibo {

namespace {

constexpr const char* ProgramFolder = "tibo2";
// Far more than the few lines of user-dirs.dirs.
constexpr std::size_t LargestUserDirsFile = 65536;

std::optional<std::filesystem::path> absoluteValue(const EnvironmentLookup& environment,
                                                   const std::string& name) {
  std::optional<std::string> value = environment(name);
  // The empty test must come before front(), which is undefined on an empty string.
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

// $variable, or $HOME/fallback, with the program's folder below it.
std::filesystem::path homeFolder(const EnvironmentLookup& environment) {
  if (auto home = absoluteValue(environment, "HOME")) return *home;
  throw files::Failure(files::error_number::PathNotFound, "HOME names no absolute folder");
}

// The value of `XDG_PICTURES_DIR="..."` in user-dirs.dirs, with $HOME put in; nullopt for a line
// of any other form, as xdg-user-dir would not take it either.
std::optional<std::filesystem::path> picturesLine(const std::string& line,
                                                  const std::filesystem::path& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return std::nullopt;
  start += key.size();
  const std::size_t end = line.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  const std::string value = line.substr(start, end - start);
  if (value == "$HOME") return home;
  if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
  if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  return std::nullopt;
}

std::filesystem::path userFolder(const EnvironmentLookup& environment, const std::string& variable,
                                 const std::filesystem::path& fallback) {
  if (auto base = absoluteValue(environment, variable)) return *base / ProgramFolder;
  if (auto home = absoluteValue(environment, "HOME")) return *home / fallback / ProgramFolder;
  throw files::Failure(files::error_number::PathNotFound,
                       "neither " + variable + " nor HOME names an absolute folder");
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path dataFolder(const EnvironmentLookup& environment) {
  return userFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path configFolder(const EnvironmentLookup& environment) {
  return userFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path desktopSettingsFile(const EnvironmentLookup& environment) {
  try {
    return configFolder(environment) / "settings.ini";
  } catch (const files::Failure&) {
    return {};
  }
}

std::filesystem::path stateFolder(const EnvironmentLookup& environment) {
  return userFolder(environment, "XDG_STATE_HOME", ".local/state");
}

std::filesystem::path recoveryFolder(const EnvironmentLookup& environment) {
  return stateFolder(environment) / "recovery";
}

std::filesystem::path recoveryFolderIfAny(const EnvironmentLookup& environment) {
  try {
    return recoveryFolder(environment);
  } catch (const files::Failure&) {
    return {};
  }
}

std::filesystem::path picturesFolder(const EnvironmentLookup& environment) {
  const std::filesystem::path home = homeFolder(environment);
  const std::filesystem::path config =
      absoluteValue(environment, "XDG_CONFIG_HOME").value_or(home / ".config");
  std::string dirs;
  try {
    dirs = files::readPlainFile((config / "user-dirs.dirs").string(), LargestUserDirsFile,
                                "a user-dirs.dirs file");
  } catch (const files::Failure&) {
    // Missing or unreadable: the default folder.
  }
  std::optional<std::filesystem::path> pictures;
  // The last line that names it wins, as when the shell reads the file.
  std::istringstream lines(dirs);
  for (std::string line; std::getline(lines, line);) {
    if (auto named = picturesLine(line, home)) pictures = *named;
  }
  return pictures.value_or(home / "Pictures");
}

std::filesystem::path screenshotFolder(const EnvironmentLookup& environment) {
  try {
    return picturesFolder(environment) / ProgramFolder;
  } catch (const files::Failure&) {
    return {};
  }
}

}  // namespace tibo
