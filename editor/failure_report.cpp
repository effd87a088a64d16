#include "editor/failure_report.h"

#include <new>

#include "editor/display_rules.h"
#include "pc/machine.h"

namespace tibo::editor {

std::string failureMessage(int number) {
  if (number == files::error_number::FileNotFound) return "File could not be found.";
  return "Unknown error: " + numberText(number);
}

int failureNumberOf(const std::exception& failure) {
  if (const auto* known = dynamic_cast<const files::Failure*>(&failure)) return known->number();
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
    return files::error_number::OutOfMemory;
  return files::error_number::PathFileAccessError;
}

void reportMessage(pc::Machine& machine, const std::string& message) {
  machine.setPromptScreen();
  machine.print(message);
  while (machine.inkey().empty()) machine.present();
}

void reportFailure(pc::Machine& machine, int number) {
  reportMessage(machine, failureMessage(number));
}

void reportFailure(pc::Machine& machine, const files::Failure& failure) {
  reportFailure(machine, failure.number());
}

bool runReportingFailures(pc::Machine& machine, const std::function<void()>& action) {
  int number = 0;
  try {
    action();
    return true;
  } catch (const std::exception& failure) {
    number = failureNumberOf(failure);
  }
  reportFailure(machine, number);
  return false;
}

}  // namespace tibo::editor
