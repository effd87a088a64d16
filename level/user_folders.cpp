#include "level/user_folders.h"

#include <cstdlib>

#include "files/failure.h"

namespace tibo {

namespace {

constexpr const char* ProgramFolder = "tibo2";

std::optional<std::filesystem::path> absoluteValue(const EnvironmentLookup& environment,
                                                   const std::string& name) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

// $variable, or $HOME/fallback, with the program's folder below it.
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

}  // namespace tibo
