#pragma once

#include <string>
#include <vector>

#include "platform/program.h"

namespace tibo::platform {

// The largest window size --scale may ask for, as a multiple of the picture.
inline constexpr int LargestScale = 16;

// What the command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  ProgramOptions options;
  std::string problem;  // why the command line was refused
};

// Options come first; the first word that is not an option, or whatever follows "--", starts the
// command tail. The program's own flags and --trace are taken only where `info` declares them.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const ProgramInfo& info);

std::string usageText(const ProgramInfo& info);

}  // namespace tibo::platform
