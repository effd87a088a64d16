#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "files/failure.h"

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

// The error screen's wording for a failure number.
std::string failureMessage(int number);

// The number a failure is shown with: a Failure's own, 7 (out of memory) for std::bad_alloc and 75
// (path/file access error) for any other exception.
int failureNumberOf(const std::exception& failure);

// Save's failure in plain words with its number: "Cannot save: the disk is full (61)",
// "Cannot save: the folder is read-only (75)". `fileName` is the name Save was given.
std::string saveFailureMessage(const std::exception& failure, const std::string& fileName);

// Load's failure as the error screen words it ("File could not be found.", "Unknown error:  62"),
// but for want of memory, which has no words there, in plain words with its number as Save's
// failures are: "Cannot load: out of memory (7)".
std::string loadFailureMessage(int number);

// What a screen that waits for a key says under its message.
inline constexpr std::string_view PressAKey = "press a key";

// Shows `message` on the prompt screen, and "press a key" under it, and waits for a key.
void reportMessage(pc::Machine& machine, const std::string& message);

// Runs `action`; whatever std::exception it throws is shown as `describe` words it (by
// reportMessage) instead of ending the editor. Answers whether `action` ran to its end.
bool runReportingFailures(pc::Machine& machine, const std::function<void()>& action,
                          const std::function<std::string(const std::exception&)>& describe);

}  // namespace tibo::editor
