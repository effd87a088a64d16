#include "level/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/failure.h"

namespace tibo {
namespace {

constexpr mode_t PrivateFolderMode = 0700;

// The variable's value when it is an absolute path, else nothing.
std::optional<std::filesystem::path> absoluteFrom(const EnvironmentLookup& environment,
                                                  const std::string& name) {
  const std::optional<std::string> value = environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

[[noreturn]] void failToMake(const std::filesystem::path& folder, int error) {
  throw Failure(error_number::PathFileAccessError,
                "path/file access error: cannot make the folder " + folder.string() + " (" +
                    std::strerror(error) + ")");
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path stateFolder(const EnvironmentLookup& environment) {
  if (const auto state = absoluteFrom(environment, "XDG_STATE_HOME")) return *state / "tibo2";
  if (const auto home = absoluteFrom(environment, "HOME")) {
    return *home / ".local" / "state" / "tibo2";
  }
  throw Failure(error_number::PathNotFound,
                "path not found: neither XDG_STATE_HOME nor HOME names a folder");
}

std::filesystem::path recoveryFolder(const EnvironmentLookup& environment) {
  return stateFolder(environment) / "recovery";
}

std::filesystem::path recoveryFolderIfAny(const EnvironmentLookup& environment) {
  try {
    return recoveryFolder(environment);
  } catch (const Failure&) {
    return {};
  }
}

void ensureFolder(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), PrivateFolderMode) == 0 || errno == EEXIST) continue;
    failToMake(folder, errno);
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    failToMake(folder, ENOTDIR);
  }
}

}  // namespace tibo
