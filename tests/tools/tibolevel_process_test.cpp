// Runs the built tibolevel program as a process, to see its exit codes and where it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"

namespace tibo {
namespace {

using test_support::ExampleLevelBytes;
using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

struct ProcessRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProcessRun runProgram(const TemporaryDirectory& dir, const std::string& arguments) {
  const std::string out = dir.at("stdout"), err = dir.at("stderr");
  const std::string command = shellQuoted(TIBOLEVEL_PROGRAM) + " " + arguments + " >" +
                              shellQuoted(out) + " 2>" + shellQuoted(err);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(out), readBytes(err)};
}

#ifndef TIBO_ADDRESS_SANITIZER
// The same under a limit on the address space, in kilobytes (the shell's ulimit -v).
ProcessRun runWithMemoryLimit(const TemporaryDirectory& dir, long kilobytes,
                              const std::string& arguments) {
  const std::string out = dir.at("stdout"), err = dir.at("stderr");
  const std::string program = "ulimit -v " + std::to_string(kilobytes) + "; exec " +
                              shellQuoted(TIBOLEVEL_PROGRAM) + " " + arguments;
  const std::string command =
      "bash -c " + shellQuoted(program) + " >" + shellQuoted(out) + " 2>" + shellQuoted(err);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(out), readBytes(err)};
}

// Searches that once ran for minutes and gigabytes end plainly within a gigabyte of address space.
TEST(TibolevelProgram, TheSolverEndsWithinItsBoundsUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a limit";
#endif
#endif
  // Two search threads, so that a parallel test run is not slowed by one search taking every core.
  const std::string Threads = " --threads 2";
  TemporaryDirectory dir;
  writeBytes(dir.at("fall.lev"), "640,5000,500,100,50,100,14,1,\"x\",1,0,0,0,0\r\n");
  writeBytes(dir.at("huge.lev"),
             "32767,32767,32000,-500,100,100,14,1,\"x\",1,0,1,0,0\r\n0,110,32767,120\r\n");
  struct Case {
    const char* what;
    long kilobytes;
    std::string arguments;
    std::string out;  // what standard output starts with
    std::string err;  // what standard error holds
  };
  const std::vector<Case> cases = {
      {"nothing to land on", 1'000'000, "solve " + shellQuoted(dir.at("fall.lev")) + Threads,
       "no solution within 3000 frames\n", ""},
      {"a huge level, the default budget", 1'000'000,
       "solve " + shellQuoted(dir.at("huge.lev")) + Threads, "", "tibolevel solve: gave up after "},
      {"a huge level, a small budget", 1'000'000,
       "solve " + shellQuoted(dir.at("huge.lev")) + " --max-states 1000" + Threads, "",
       "(--max-states 1000): no route found and none ruled out\n"},
      {"a budget past the memory", 300'000,
       "solve " + shellQuoted(dir.at("huge.lev")) + " --max-states 100000000" + Threads, "",
       "error 7: out of memory\n"},
  };
  for (const Case& c : cases) {
    const ProcessRun run = runWithMemoryLimit(dir, c.kilobytes, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.err;
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << c.what << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.what << ": " << run.err;
  }
}

#endif

// A shortest route out of states no longer ends the grade: each key gap is searched all the same,
// and the route found is told with how the grade went on.
TEST(TibolevelProgram, GradeGoesOnWhenTheShortestRouteRunsOutOfStates) {
  TemporaryDirectory dir;
  writeBytes(dir.at("rooms.lev"), test_support::FourRoomsBytes);
  const ProcessRun run = runProgram(dir, "grade " + shellQuoted(dir.at("rooms.lev")) +
                                             " --shortest-states 20000 --max-states 20000"
                                             " --threads 2");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = {
      "grade 12\n", "shortest route not found: gave up after ",
      " states (--shortest-states 20000); each key gap searched all the same, within 3000 "
      "frames\n",
      "route at grade 12: ", "hardest segment from 120,290 (frame 0), grade 12\n"};
  size_t at = 0;
  for (const std::string& line : lines) {
    at = run.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << run.out;
  }
  // In a folder's table the shortest route's cell says it gave up; the grade stands beside it.
  const ProcessRun table = runProgram(dir, "grade " + shellQuoted(dir.path().string()) +
                                               " --shortest-states 20000 --max-states 20000"
                                               " --threads 2");
  EXPECT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find("| rooms.lev | 1400×900 | 1 | 12 | 26 | 120,290 (frame 0), grade 12 | "
                           "gave up | 261 | 11 |\n"),
            std::string::npos)
      << table.out;
}

// What the program adds to the subcommands (tested in-process): their exit status becomes the
// process's, their output and messages go to standard output and standard error.
TEST(TibolevelProgram, ExitCodesAndStreams) {
  TemporaryDirectory dir;
  writeBytes(dir.at("0.lev"), ExampleLevelBytes);
  const struct {
    std::string arguments;
    int exitCode;
    const char* out;  // what standard output holds
    const char* err;  // how standard error begins
  } cases[] = {
      {"check " + shellQuoted(dir.at("0.lev")), 0, "width 400\n", ""},
      {"check " + shellQuoted(dir.at("gone.lev")), 1, "", "error 53: "},
      {"frob", 2, "", "tibolevel: unknown subcommand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProcessRun run = runProgram(dir, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    if (*c.out == '\0') {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    if (*c.err == '\0') {
      EXPECT_EQ(run.err, "");
    }
  }
}

}  // namespace
}  // namespace tibo
