#include "files/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>

namespace tibo::files {
namespace {

// As many links as the system itself follows in one path.
constexpr int MostLinksFollowed = 40;

}  // namespace

Place placeIn(int directory, const std::string& path) {
  const std::filesystem::path asPath(path);
  std::string parent = asPath.parent_path().string();
  if (parent.empty()) parent = ".";
  Place place;
  place.name = asPath.filename().string();
  if (place.name.empty()) place.name = ".";
  place.directory =
      FileDescriptor(::openat(directory, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (place.directory.get() < 0) place.openError = errno;
  return place;
}

int followLinks(const std::string& path, Place& place) {
  place = placeIn(AT_FDCWD, path);
  for (int hop = 0;; ++hop) {
    if (place.openError != 0) return place.openError;
    struct stat status {};
    if (::fstatat(place.directory.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISLNK(status.st_mode)) return 0;
    if (hop == MostLinksFollowed) return ELOOP;
    std::array<char, PATH_MAX> target{};
    const ssize_t length =
        ::readlinkat(place.directory.get(), place.name.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= target.size()) return ENAMETOOLONG;
    place = placeIn(place.directory.get(), std::string(target.data(), length));
  }
}

}  // namespace tibo::files
