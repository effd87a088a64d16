#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tibo::hostile {

struct ProgramRun {
  int status = 0;      // the exit status, or minus the signal that ended the program
  std::string output;  // what it wrote to its standard output and error, in order
};

// Runs the built `program` with `arguments` as a process of its own in `directory` (its working
// directory), with nothing on its standard input, and waits for its end. A program still running
// after a few minutes is ended by SIGALRM, so that a hang fails the test instead of holding it.
// `fileSizeLimit` bytes, when given, is the largest file it may write (RLIMIT_FSIZE). The player's
// folders (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME) point below `directory`, where nothing
// is, so the developer's own levels, settings and recovery copies never take part.
ProgramRun runProgramIn(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& arguments,
                        rlim_t fileSizeLimit = RLIM_INFINITY);

}  // namespace tibo::hostile
