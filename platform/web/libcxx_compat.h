#pragma once

// Included in every file of the browser build. Debian 12's emscripten ships libc++ 14, which has
// no std::from_chars for floating point, and the level reader reads its number items with it.
// strtod reads the same decimal text (the browser build always runs in the "C" locale); what
// from_chars would refuse but strtod takes (blanks, a sign, hexadecimal, inf, nan) is refused
// before it.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const string text(first, last);
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xXiInN") != string::npos) {
    return {first, errc::invalid_argument};
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

}  // namespace std
#endif
