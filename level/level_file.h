#pragma once

#include <filesystem>
#include <string>

#include "level/level.h"

namespace tibo {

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

// Finds an existing file for a name the game has turned to upper case: the exact name first, then
// a case-insensitive match of each path component. Returns the name unchanged when nothing matches;
// throws Failure (75 for want of permission) when a directory on the way cannot be listed.
std::string resolveFileNameCase(const std::string& path);

}  // namespace tibo
