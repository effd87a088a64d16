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
// folders (XDG_DATA_HOME, XDG_CONFIG_HOME) point below `directory`, where nothing is, so the
// developer's own levels and settings never take part; XDG_STATE_HOME is `directory`'s
// PlayerStateFolder, so what a run remembers (the game's progress, the editor's recovery copies)
// stays there for the next run in `directory` to find.
inline constexpr const char* PlayerStateFolder = ".player-state";

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& arguments,
                        rlim_t fileSizeLimit = RLIM_INFINITY);

// What else binds a run: limits of the system's, and the user it runs as.
struct ProcessTerms {
  rlim_t fileSizeLimit = RLIM_INFINITY;  // RLIMIT_FSIZE, bytes
  rlim_t processLimit = RLIM_INFINITY;   // RLIMIT_NPROC: processes and threads of the user
  rlim_t addressSpace = RLIM_INFINITY;   // RLIMIT_AS, bytes (ulimit -v)
  // Run as user nobody when the tests run as root, who is not bound by the process limit; the
  // run's directory must then be open to nobody. A child that cannot give up root ends with 125.
  bool asOrdinaryUser = false;
};
inline constexpr int CouldNotGiveUpRoot = 125;

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& arguments, const ProcessTerms& terms);

}  // namespace tibo::hostile
