#pragma once

#include <exception>
#include <functional>
#include <string>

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

// Shows `message` on the prompt screen and waits for a key.
void reportMessage(pc::Machine& machine, const std::string& message);

// Shows the failure's message on the prompt screen and waits for a key.
void reportFailure(pc::Machine& machine, int number);
void reportFailure(pc::Machine& machine, const files::Failure& failure);

// Runs `action`; whatever std::exception it throws is shown by reportFailure instead of ending the
// editor. Answers whether `action` ran to its end.
bool runReportingFailures(pc::Machine& machine, const std::function<void()>& action);

}  // namespace tibo::editor
