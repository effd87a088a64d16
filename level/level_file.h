#pragma once

#include <string>

#include "level/level.h"

namespace tibo {

// Reads a level file into `level`: every header field and entries 1..count of each table; entries
// above a count keep what they held. Throws Failure with the error number on any failure, and may
// leave `level` partly overwritten then. A file too large to hold in memory fails with 7.
void readLevelFile(const std::string& path, Level& level);

// Writes `level` as a level file, replacing an existing file atomically (a failure at any point
// leaves the old file whole). Throws Failure on any failure.
void writeLevelFile(const std::string& path, const Level& level);

// `gravity` as the file spells it: 1, .5, 1.25, 1500, .0001, 1D+20, 1D-17.
std::string formatGravity(double value);

// Finds an existing file for a name the game has turned to upper case: the exact name first, then
// a case-insensitive match of each path component. Returns the name unchanged when nothing matches;
// throws Failure (75 for want of permission) when a directory on the way cannot be listed.
std::string resolveFileNameCase(const std::string& path);

}  // namespace tibo
