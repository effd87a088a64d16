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
