#pragma once

// The files a run writes for the user, --record's demo and --trace's play trace, replace only a
// file of their own kind: a missing or empty file, a file whose start (its first 64 KiB, in whole
// lines) is a demo for --record or a play trace for --trace, or a named pipe or a device, which
// is written into and not replaced. Anything else (a level file, a note) is refused and left as it
// is, unless --force is given. A directory is left to the file's own open, which refuses it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/program.h"

namespace tibo::kit {

// Why the run must not start, or nullopt when it may.
std::optional<std::string> refusedReplacement(const ProgramOptions& options);

// Whether the start of a file (whole lines) is a play trace's: lines of two or more whole numbers
// separated by single blanks, as many on every line; or nothing at all.
bool looksLikePlayTrace(std::string_view start);

}  // namespace tibo::kit
