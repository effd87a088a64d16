#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "level/level.h"

namespace tibo {

// Far above any level: the largest the writer makes, 101 strings of the longest, is 3.3 MB; some
// files of the system never end (/proc/self/pagemap).
inline constexpr std::size_t LargestLevelFile = std::size_t{64} << 20;

// Reads a level file into `level`: every header field and entries 1..count of each table; entries
// above a count keep what they held. Throws Failure with the error number on any failure, and may
// leave `level` partly overwritten then. A file too large to hold in memory, or larger than 64 MB,
// fails with 7; a string of more than 32,767 characters with 15.
void readLevelFile(const std::string& path, Level& level);

// Writes `level` as a level file into the file that readLevelFile finds by `path` (a name that
// differs from an existing file's only in the case of its letters replaces that file), atomically
// where a rename can do it, otherwise in place with the old contents kept in `backupFolder` until
// the new ones are flushed (replaceFileBytes). Throws Failure on any failure; the old file is then
// whole.
void writeLevelFile(const std::string& path, const Level& level,
                    const std::filesystem::path& backupFolder);

// `gravity` as the file spells it: 1, .5, 1.25, 1500, .0001, 1D+20, 1D-17. The sixteen digits are
// rounded to nearest, but toward zero where rounding up would leave the range of a double
// (1.797693134862315D+308 for the largest), so that every spelling reads back.
std::string formatGravity(double value);

}  // namespace tibo
