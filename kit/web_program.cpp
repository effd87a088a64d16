/*
 * Runs the program body inside a web page, with the same meaning of the exit statuses as on the
 * desktop: 2 for refused options, 1 for a failure, otherwise the one the run gives. runInPage
 * turns ProgramEnd and the failures of a run into a status, so that runProgram can tell the page
 * about the end in one place.
 */
#ifdef __EMSCRIPTEN__

#include <exception>
#include <iostream>

#include "kit/machine.h"
#include "kit/program.h"
#include "kit/program_options.h"
#include "kit/web_backend.h"
#include "kit/web_browser_page.h"
#include "level/failure.h"

namespace tibo::kit {

namespace {

int runInPage(BrowserPage& page, int argc, char** argv, const ProgramInfo& info,
              const ProgramBody& body) {
  CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info.flags);
  const ProgramOptions& options = line.options;
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << usageText(info);
      return 0;
    case CommandLine::Action::Version:
      std::cout << info.executable << " " << info.version << "\n";
      return 0;
    case CommandLine::Action::Refuse:
      std::cerr << info.executable << ": " << line.problem << "\n";
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // A headless run would never hand control back to the browser.
  if (options.headless || !options.recordPath.empty() || !options.demoPath.empty()) {
    std::cerr << info.executable << ": --headless, --record and --playdemo need the desktop\n";
    return 2;
  }
  try {
    // Opened inside the try and before the body starts, so a failure here is reported like any
    // other and ends with status 1.
    page.openStorage();
    WebBackend backend(page, WebDisplay{options.scale, options.aspect});
    Machine machine(backend);
    return body(machine, options);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const Failure& failure) {
    std::cerr << info.executable << ": " << failure.what() << " (error " << failure.number()
              << ")\n";
  } catch (const std::exception& failure) {
    std::cerr << info.executable << ": " << failure.what() << "\n";
  }
  return 1;
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  // Lives outside runInPage, so it is still there for programEnded once the machine and the
  // backend are gone.
  BrowserPage page;
  const int status = runInPage(page, argc, argv, info, body);
  // Output may still sit in the buffer, such as a last line without a newline; it is pushed out
  // before the page hears of the end.
  std::cout.flush();
  page.programEnded(status);
  return status;
}

}  // namespace tibo::kit

#endif
