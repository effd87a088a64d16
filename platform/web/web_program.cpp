#ifdef __EMSCRIPTEN__

#include <iostream>
#include <optional>

#include "pc/machine.h"
#include "platform/program.h"
#include "platform/program_runner.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_browser_page.h"

namespace tibo::platform {

namespace {

int runInPage(BrowserPage& page, int argc, char** argv, const ProgramInfo& info,
              const ProgramBody& body) {
  const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), info);
  if (std::optional<int> status = answerCommandLine(line, info)) return *status;
  const ProgramOptions& options = line.options;
  // A headless run would never hand control back to the browser.
  if (options.headless || !options.recordPath.empty() || !options.demoPath.empty()) {
    std::cerr << info.executable << ": --headless, --record and --playdemo need the desktop\n";
    return 2;
  }
  return reportingFailures(info, [&] {
    page.openStorage();
    WebBackend backend(page, WebDisplay{options.scale, options.aspect});
    pc::Machine machine(backend);
    return body(machine, options);
  });
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  BrowserPage page;
  const int status = runInPage(page, argc, argv, info, body);
  // Flushed first, so that output without a final newline is written before the page hears of the
  // end.
  std::cout.flush();
  page.programEnded(status);
  return status;
}

}  // namespace tibo::platform

#endif
