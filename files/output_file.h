#pragma once

// The files the programs write for the user beside their own work (a recording, a trace, a
// picture), each written whole or not at all. Every write is checked; when one fails, or the
// last bytes cannot be flushed and the file closed, the file is removed and the failure thrown
// with the old machine's number: 61 a full disk, 75 no permission or a file larger than the
// system lets a process write, 76 a missing directory, 64 an empty or too long name. A named pipe
// or a device written into (/dev/null, /dev/stdout) is never removed.
//
// The file is written in place: created, or emptied when it exists. Bytes are gathered in memory
// up to 64 KiB and handed to the system in whole pieces, so a file cut short by a killed program
// ends where one of its writes ended. The caller decides beforehand whether an existing file may
// be replaced.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/failure.h"
#include "files/file_descriptor.h"

namespace tibo::files {

class OutputFile {
 public:
  explicit OutputFile(std::string path);
  // Unfinished (the run ended by a failure of its own): what is gathered is written if it can be
  // and the file is kept as far as it goes; a failed write removes it.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Hands what is gathered to the system now.
  void flush();
  // Writes the rest, flushes it to the disk and closes the file.
  void finish();

 private:
  [[noreturn]] void fail(int error);
  void writeNow(std::string_view bytes);

  std::string path_;
  FileDescriptor fd_;
  bool plain_ = false;  // a plain file, removed on failure
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string gathered_;
};

// `bytes` as the whole of the file at `path`.
void writeWholeFile(const std::string& path, std::string_view bytes);

// Hands what std::cout holds to the system and throws Failure, with the numbers of a file written
// above, when any of what was written to it is lost (standard output on a full disk or /dev/full),
// so that a report cut short is not answered as success.
void finishStandardOutput();

// A file written during a run could not be. It is neither a Failure nor any std::exception, so
// that no error handler of the program takes it for one of its own: it ends the program, and the
// runner reports `failure` and answers exit status 1.
struct RunOutputLost {
  Failure failure;
};

// Runs `write`, a write of the run's file `what` ("the trace"), turning its Failure into
// RunOutputLost with "`what` not written: " before the message.
template <class Write>
void writingRunOutput(std::string_view what, Write&& write) {
  try {
    write();
  } catch (const Failure& failure) {
    throw RunOutputLost{
        Failure(failure.number(), std::string(what) + " not written: " + failure.what())};
  }
}

}  // namespace tibo::files
