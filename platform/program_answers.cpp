#include "platform/program_runner.h"

#include <exception>
#include <iostream>
#include <new>
#include <optional>

#include "files/failure.h"
#include "files/output_file.h"
#include "pc/backend.h"

namespace tibo::platform {

namespace {

// 0 once the text is with the system; 1 with the reason when it is lost.
int printed(const ProgramInfo& info, const std::string& text) {
  std::cout << text;
  try {
    files::finishStandardOutput();
  } catch (const files::Failure& failure) {
    reportFailure(info, failure);
    return 1;
  }
  return 0;
}

}  // namespace

std::optional<int> answerCommandLine(const CommandLine& line, const ProgramInfo& info) {
  switch (line.action) {
    case CommandLine::Action::Help:
      return printed(info, usageText(info));
    case CommandLine::Action::Version:
      return printed(info, info.executable + " " + info.version + "\n");
    case CommandLine::Action::Refuse:
      std::cerr << info.executable << ": " << line.problem << "\n"
                << "Try '" << info.executable << " --help' for the options.\n";
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

void reportFailure(const ProgramInfo& info, const files::Failure& failure) {
  std::cerr << info.executable << ": " << failure.what() << " (error " << failure.number() << ")\n";
}

int reportingFailures(const ProgramInfo& info, const std::function<int()>& run) {
  try {
    return run();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  } catch (const files::RunOutputLost& lost) {
    reportFailure(info, lost.failure);
  } catch (const files::Failure& failure) {
    reportFailure(info, failure);
  } catch (const std::bad_alloc&) {
    reportFailure(info, files::Failure(files::error_number::OutOfMemory, "out of memory"));
  } catch (const std::exception& failure) {
    std::cerr << info.executable << ": " << failure.what() << "\n";
  }
  return 1;
}

}  // namespace tibo::platform
