/*
 * Runs a test body in a forked copy of the process and turns the way it ended into one number.
 * Failures are recorded in the child's own memory, so the child looks through its result parts
 * after the body and carries the verdict back in its exit status. The variant without root wraps
 * the body, giving up root inside the child while the parent keeps its rights.
 */
#include "tests/editor/child_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace tibo::editor::test {
namespace {

constexpr uid_t Nobody = 65534;
constexpr int CouldNotDropRoot = 77;

bool dropRoot() {
  if (::geteuid() != 0) return true;
  // The groups go first and the user last, since after setuid the process may no longer change its
  // groups.
  return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 &&
         ::geteuid() == Nobody;
}

// Whether an expectation of the running test has failed since it held `parts` results.
bool failedSince(int parts) {
  const ::testing::TestResult* result =
      ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = parts; i < result->total_part_count(); ++i) {
    if (result->GetTestPartResult(i).failed()) return true;
  }
  return false;
}

int partsSoFar() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

}  // namespace

int runInChild(const std::function<void()>& body) {
  // Whatever the parent has buffered must not be printed a second time by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return -1;
  }
  if (child == 0) {
    // The fork copies earlier results too; counting them keeps an old failure from being blamed on
    // body.
    const int partsBefore = partsSoFar();
    int status = 0;
    try {
      body();
      status = failedSince(partsBefore) ? 1 : 0;
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "the child threw: %s\n", failure.what());
      status = 2;
    } catch (...) {
      std::fprintf(stderr, "the child threw\n");
      status = 2;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
  }
  int waitStatus = 0;
  while (::waitpid(child, &waitStatus, 0) < 0) {
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid failed";
      return -1;
    }
  }
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

std::optional<int> runInChildWithoutRoot(const std::function<void()>& body) {
  const int status = runInChild([&] {
    if (!dropRoot()) ::_exit(CouldNotDropRoot);
    body();
  });
  // 77 differs from runInChild's own 0, 1, 2 and -1.
  if (status == CouldNotDropRoot) return std::nullopt;
  return status;
}

}  // namespace tibo::editor::test
