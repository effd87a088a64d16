#include "platform/program_runner.h"

#include <exception>
#include <iostream>
#include <optional>

#include "pc/backend.h"
#include "pc/failure.h"
#include "pc/output_file.h"

namespace tibo::kit {

std::optional<int> answerCommandLine(const CommandLine& line, const ProgramInfo& info) {
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << usageText(info);
      return 0;
    case CommandLine::Action::Version:
      std::cout << info.executable << " " << info.version << "\n";
      return 0;
    case CommandLine::Action::Refuse:
      std::cerr << info.executable << ": " << line.problem << "\n"
                << "Try '" << info.executable << " --help' for the options.\n";
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

void reportFailure(const ProgramInfo& info, const Failure& failure) {
  std::cerr << info.executable << ": " << failure.what() << " (error " << failure.number() << ")\n";
}

int reportingFailures(const ProgramInfo& info, const std::function<int()>& run) {
  try {
    return run();
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const RunOutputLost& lost) {
    reportFailure(info, lost.failure);
  } catch (const Failure& failure) {
    reportFailure(info, failure);
  } catch (const std::exception& failure) {
    std::cerr << info.executable << ": " << failure.what() << "\n";
  }
  return 1;
}

}  // namespace tibo::kit
