#pragma once

// The hostile rows whose file must be unreadable run as an ordinary user (the tests may run as
// root, who reads every file), in a child made by the tests' one helper for that.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/unprivileged_child.h"

namespace tibo::hostile {

// True when opening `path` for reading fails now.
inline bool cannotOpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

// Opens `dir` to everyone, then runs `check` in a child as user nobody, after making sure that
// `unreadable` cannot be read there. Answers the child's status, 0 when every expectation held;
// nothing when the child could not give up root.
template <class Check>
std::optional<int> asOrdinaryUser(const std::filesystem::path& dir, const std::string& unreadable,
                                  Check&& check) {
  std::filesystem::permissions(dir, std::filesystem::perms(0755));
  return test_support::runInChildWithoutRoot([&] {
    if (!cannotOpenForReading(unreadable)) {
      ADD_FAILURE() << unreadable << " stays readable";
      return;
    }
    check();
  });
}

}  // namespace tibo::hostile
