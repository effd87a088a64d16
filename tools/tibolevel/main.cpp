#include <iostream>
#include <new>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tools/tibolevel/subcommands.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for all threads: each solver thread would otherwise reserve a heap of its own, tens of
  // megabytes of address space, and under a memory limit that reservation alone ends the search.
  mallopt(M_ARENA_MAX, 1);
#endif
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tibo::tibolevel::runTibolevel(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    return tibo::tibolevel::reportOutOfMemory(std::cerr);
  }
}
