#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "files/output_file.h"
#include "tools/tibolevel/subcommands.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for all threads: each solver thread would otherwise reserve a heap of its own, tens of
  // megabytes of address space, and under a memory limit that reservation alone ends the search.
  mallopt(M_ARENA_MAX, 1);
#endif
  // A write past the file-size limit then fails with EFBIG, reported as error 75 with the old file
  // whole and no temporary file left, instead of ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = tibo::tibolevel::runTibolevel(arguments, std::cout, std::cerr);
    tibo::files::finishStandardOutput();
    return status;
  } catch (const tibo::files::Failure& failure) {
    return tibo::tibolevel::reportFailure(failure, std::cerr);
  } catch (const std::bad_alloc&) {
    return tibo::tibolevel::reportOutOfMemory(std::cerr);
  }
}
