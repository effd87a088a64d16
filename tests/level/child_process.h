#pragma once

// Runs a piece of a test in a forked child, to try what an unprivileged user meets (the tests run
// as root, who may read and write every file) or a process with little memory. The child reports
// through its exit status only.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>

#include "tests/level/test_support.h"

namespace tibo::testing {

inline constexpr uid_t NobodyUser = 65534;
inline constexpr gid_t NobodyGroup = 65534;
// A further group the unprivileged child belongs to, so that files can be shared with it.
inline constexpr gid_t SharedGroup = 65533;

// Exit statuses of the child beside the error numbers it reports.
inline constexpr int ChildThrewSomethingElse = 254;
inline constexpr int ChildKeptPrivileges = 255;

// The exit status of a child that runs `action`, or minus the signal that ended it.
inline int runInChild(const std::function<int()>& action) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int status = ChildThrewSomethingElse;
    try {
      status = action();
    } catch (...) {
    }
    ::_exit(status);  // neither the test framework's exit handlers nor its output buffers
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Turns the calling process into user nobody, group nobody plus SharedGroup.
inline bool dropPrivileges() {
  const gid_t groups[] = {SharedGroup};
  return ::setgroups(1, groups) == 0 && ::setgid(NobodyGroup) == 0 && ::setuid(NobodyUser) == 0 &&
         ::geteuid() == NobodyUser;
}

// The error number of the Failure `action` throws as user nobody (0: none), or nothing when the
// privileges cannot be dropped.
inline std::optional<int> failureNumberAsNobody(const std::function<void()>& action) {
  const int status = runInChild([&] {
    if (!dropPrivileges()) return ChildKeptPrivileges;
    return failureNumber(action);
  });
  if (status == ChildKeptPrivileges) return std::nullopt;
  return status;
}

}  // namespace tibo::testing
