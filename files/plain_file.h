#pragma once

// Reading the files the programs are given: only plain files, and never more than the caller
// expects, since some files never end (/dev/zero, a named pipe, and even plain files of the
// system such as /proc/self/pagemap, whose size says 0).
//
// Failures carry the old machine's numbers: 53 no such file, 76 a missing directory, 64 an empty
// or too long name, 75 no permission or anything but a plain file (a directory, a named pipe, a
// device, a socket, named in the message), 7 a file longer than the caller's largest. A named
// pipe is opened without waiting for a writer, so it is refused at once.

#include <cstddef>
#include <string>
#include <string_view>

namespace tibo::files {

// The whole plain file; more than `largest` bytes fails with 7, "far more than `holder` holds".
std::string readPlainFile(const std::string& path, std::size_t largest, std::string_view holder);

// The first `count` bytes of the plain file (all of it when it is shorter).
std::string readPlainFileStart(const std::string& path, std::size_t count);

// Appends what is left to read from `fd`, in whole pieces (some files of the system take no
// other reads), but never more than `largest` bytes in all. Answers 0 at the file's end, EFBIG
// when there is more than `largest` (the first bytes up to it are there), or the errno of a
// failed read.
int readRest(int fd, std::string& bytes, std::size_t largest);

}  // namespace tibo::files
