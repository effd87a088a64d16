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

TEST(TibolevelProgram, ExitCodesAndStreams) {
  TemporaryDirectory dir;
  writeBytes(dir.at("0.lev"), ExampleLevelBytes);
  writeBytes(dir.at("short.lev"), "400,150\r\n");

  const ProcessRun check = runProgram(dir, "check " + shellQuoted(dir.at("0.lev")));
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_NE(check.out.find("warpCount 1\n"), std::string::npos);

  const ProcessRun shortFile = runProgram(dir, "check " + shellQuoted(dir.at("short.lev")));
  EXPECT_EQ(shortFile.exitCode, 1);
  EXPECT_EQ(shortFile.err.rfind("error 62: ", 0), 0u) << shortFile.err;

  const ProcessRun missing = runProgram(dir, "check " + shellQuoted(dir.at("gone.lev")));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err.rfind("error 53: ", 0), 0u) << missing.err;

  const ProcessRun help = runProgram(dir, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage:"), std::string::npos);

  const ProcessRun unknown = runProgram(dir, "frob");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace tibo
