// Runs the built tibolevel program as a process, to see its exit codes and where it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/level/test_support.h"

namespace tibo {
namespace {

using testing::ExampleLevelBytes;
using testing::readBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;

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
