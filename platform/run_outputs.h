#pragma once

// The files a run writes for the user, --record's demo, --trace's play trace and the pictures of
// --screenshot-at, replace only a file of their own kind: a missing or empty file, a file whose
// start (its first 64 KiB, in whole lines) is a demo for --record, a play trace for --trace or a
// PNG picture for a screenshot, or a named pipe or a device, which is written into and not
// replaced. Anything else (a level file, a note) is refused and left as it is, unless --force is
// given. A directory is left to the file's own open, which refuses it. tibolevel's map and
// solution demo follow the same rule.

#include <optional>
#include <string>
#include <string_view>

#include "platform/program.h"

namespace tibo::platform {

// Why the run must not start, or nullopt when it may.
std::optional<std::string> refusedReplacement(const ProgramOptions& options);

// The kinds of file a run writes.
enum class OutputKind { Demo, PlayTrace, PngPicture };

// Why `path` must not be replaced by a file of `kind` written for `option` ("--record"),
// "`option` would replace `path`, which is not a demo", or nullopt when it may.
std::optional<std::string> refusedReplacement(const std::string& path, OutputKind kind,
                                              std::string_view option);

// Whether the start of a file (whole lines) is a play trace's: lines of two or more whole numbers
// separated by single blanks, as many on every line; or nothing at all.
bool looksLikePlayTrace(std::string_view start);

}  // namespace tibo::platform
