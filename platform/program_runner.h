#pragma once

// What every runner does around a program, written once for the desktop and the browser: the
// command line's own answers (--help, --version, a refused option) and the report of a failure
// that escaped the program. The desktop's runner also puts demos and headless runs here, so a
// build without a window still has them.

#include <functional>
#include <optional>

#include "platform/program.h"
#include "platform/program_options.h"

namespace tibo::pc {
class Backend;
}

namespace tibo::files {
class Failure;
}

namespace tibo::platform {

// The exit status when the command line settles the run by itself (0 after --help or --version,
// 1 when their text cannot be written, 2 after a refusal, each with its text on stdout or stderr);
// nullopt when the program should run.
std::optional<int> answerCommandLine(const CommandLine& line, const ProgramInfo& info);

// "tibo2: message (error N)" on stderr.
void reportFailure(const ProgramInfo& info, const files::Failure& failure);

// Runs `run` and answers its status, ProgramEnd's status, or 1 after reporting on stderr a
// failure that escaped or a file of the run that could not be written ("tibo2: message (error N)",
// "tibo2: out of memory (error 7)" when memory ran out).
int reportingFailures(const ProgramInfo& info, const std::function<int()>& run);

// Runs the program on a backend (a demo's player and a recorder wrapped around it as the options
// ask) and answers its status.
using BackendRun = std::function<int(pc::Backend& backend)>;
// Opens the program's window and runs it there.
using WindowRun = std::function<int(const ProgramInfo& info, const ProgramOptions& options,
                                    const BackendRun& run)>;

// The desktop runner: options, demos and headless runs; the window comes from `openWindow`. It
// ignores SIGXFSZ, so that a write past the file-size limit fails (a save shows its error number)
// instead of ending the program. A recording is finished (and checked) when the program ends.
int runDesktopProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
                      const WindowRun& openWindow);

}  // namespace tibo::platform
