#include "editor/failure_report.h"

#include <cerrno>
#include <new>

#include "editor/display_rules.h"
#include "files/file_status.h"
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

namespace {

// What stopped a write that failed with 75, from the system's own error.
std::string accessFailureWords(int systemError, const std::string& fileName) {
  switch (systemError) {
    case EISDIR:
      return "the name is a folder";
    case EINVAL:
      return "the name is not a plain file";
    case EFBIG:
      return "the file would be too large";
    case EROFS:  // the whole disk
      return "the folder is read-only";
    case EACCES:
    case EPERM:
      return files::existsButNotWritable(fileName) ? "the file is read-only"
                                                   : "the folder is read-only";
    default:
      return "the file cannot be written";
  }
}

std::string saveFailureWords(const std::exception& failure, const std::string& fileName) {
  const auto* known = dynamic_cast<const files::Failure*>(&failure);
  switch (failureNumberOf(failure)) {
    case files::error_number::DiskFull:
      return "the disk is full";
    case files::error_number::PathNotFound:
      return "the folder does not exist";
    case files::error_number::BadFileName:
      return "that is not a file name";
    case files::error_number::OutOfMemory:
      return "out of memory";
    case files::error_number::StringTooLong:
      return "a text is too long";
    case files::error_number::IllegalFunctionCall:
      return "a text holds what a level file cannot";
    case files::error_number::PathFileAccessError:
      return accessFailureWords(known != nullptr ? known->systemError() : 0, fileName);
    default:
      return "error";
  }
}

}  // namespace

std::string saveFailureMessage(const std::exception& failure, const std::string& fileName) {
  return "Cannot save: " + saveFailureWords(failure, fileName) + " (" +
         std::to_string(failureNumberOf(failure)) + ")";
}

std::string loadFailureMessage(int number) {
  if (number == files::error_number::OutOfMemory) {
    return "Cannot load: out of memory (" + std::to_string(number) + ")";
  }
  return failureMessage(number);
}

void reportMessage(pc::Machine& machine, const std::string& message) {
  machine.setPromptScreen();
  machine.print(message);
  machine.print(PressAKey);
  while (machine.inkey().empty()) machine.present();
}

bool runReportingFailures(pc::Machine& machine, const std::function<void()>& action,
                          const std::function<std::string(const std::exception&)>& describe) {
  std::string message;
  try {
    action();
    return true;
  } catch (const std::exception& failure) {
    message = describe(failure);
  }
  // Shown once the exception is gone: the prompt screen's wait may take long.
  reportMessage(machine, message);
  return false;
}

}  // namespace tibo::editor
