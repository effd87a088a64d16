#pragma once

// TIBO_ADDRESS_SANITIZER is defined in a build with the address sanitizer, which reserves a vast
// address space at start and ends the program on a failed allocation: tests of memory limits
// cannot run there and are left out of such builds.
#if defined(__SANITIZE_ADDRESS__)
#define TIBO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIBO_ADDRESS_SANITIZER 1
#endif
#endif

#include <string>

#include "tests/support/environment_variable.h"

namespace tibo::test_support {

// The leak check at a sanitized program's end needs a thread of its own and cannot run under
// ptrace: for a program run under strace or with no thread to spare, it is switched off for as
// long as this lives (the address and undefined-behaviour checks stay on).
class [[maybe_unused]] NoLeakCheckInChildren {
 public:
#ifdef TIBO_ADDRESS_SANITIZER
  NoLeakCheckInChildren()
      : options_("ASAN_OPTIONS", "halt_on_error=1:abort_on_error=1:detect_leaks=0") {}

 private:
  EnvironmentVariable options_;
#endif
};

}  // namespace tibo::test_support
