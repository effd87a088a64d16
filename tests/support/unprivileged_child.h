#pragma once

// Runs a piece of a test in a forked child process: to try what an ordinary user meets (the tests
// may run as root, who reads and writes every file), or a process with a limit that must not bind
// the test itself. The child reports through its exit status only; it ends with _exit, so none
// of the test's own clean-up (a temporary directory's removal) runs twice.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace tibo::test_support {

// The ordinary user the child becomes: nobody, in group nobody and in SharedGroup, a group with
// which a test can share files.
inline constexpr uid_t NobodyUser = 65534;
inline constexpr gid_t NobodyGroup = 65534;
inline constexpr gid_t SharedGroup = 65533;

// Exit statuses of a child beside what its body answers.
inline constexpr int ChildFailedAnExpectation = 253;  // its messages are printed by the child
inline constexpr int ChildThrew = 254;
inline constexpr int ChildKeptPrivileges = 255;

namespace detail {

inline bool becomeNobody() {
  const gid_t groups[] = {SharedGroup};
  return ::setgroups(1, groups) == 0 && ::setgid(NobodyGroup) == 0 && ::setuid(NobodyUser) == 0 &&
         ::geteuid() == NobodyUser;
}

inline int failedParts() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return 0;
  int failed = 0;
  for (int i = 0; i < test->result()->total_part_count(); ++i) {
    if (test->result()->GetTestPartResult(i).failed()) ++failed;
  }
  return failed;
}

inline int runForked(const std::function<int()>& body, bool withoutRoot) {
  // Whatever the parent has buffered must not be printed a second time by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (child == 0) {
    int status = ChildKeptPrivileges;
    if (!withoutRoot || ::geteuid() != 0 || becomeNobody()) {
      const int failedBefore = failedParts();
      try {
        status = body();
        if (failedParts() != failedBefore) status = ChildFailedAnExpectation;
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "the child threw: %s\n", failure.what());
        status = ChildThrew;
      } catch (...) {
        std::fprintf(stderr, "the child threw\n");
        status = ChildThrew;
      }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
  }
  int waitStatus = 0;
  while (::waitpid(child, &waitStatus, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid failed";
      return -1;
    }
  }
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
}

template <class Body>
std::function<int()> statusOf(Body& body) {
  if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
    return [&body] {
      body();
      return 0;
    };
  } else {
    return [&body] { return static_cast<int>(body()); };
  }
}

}  // namespace detail

// Runs `body` in a child and answers its exit status, or minus the signal that ended it. The
// status is what the body answers (0 for a body that answers nothing), ChildFailedAnExpectation
// when an expectation failed in it, ChildThrew when it threw.
template <class Body>
int runInChild(Body&& body) {
  return detail::runForked(detail::statusOf(body), false);
}

// As runInChild, with the child made user nobody first when it runs as root, so that file
// permissions bind it. Empty when the child could not give up root.
template <class Body>
std::optional<int> runInChildWithoutRoot(Body&& body) {
  const int status = detail::runForked(detail::statusOf(body), true);
  if (status == ChildKeptPrivileges) return std::nullopt;
  return status;
}

}  // namespace tibo::test_support
