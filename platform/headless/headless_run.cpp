#include "platform/headless/headless_run.h"

#include <iostream>

#include "pc/failure.h"
#include "platform/png_file.h"

namespace tibo::kit {

void prepareHeadlessRun(HeadlessBackend& backend, const ProgramOptions& options,
                        const std::string& executable) {
  if (options.frames >= 0) backend.setFrameLimit(options.frames);
  if (options.screenshots.empty()) return;
  backend.onShow = [screenshots = options.screenshots, executable](long frame,
                                                                   const Picture& picture) {
    for (const auto& [wanted, path] : screenshots) {
      if (wanted != frame) continue;
      try {
        writeIndexedPng(path, picture.pixels, picture.width, picture.height,
                        picture.backgroundColor);
      } catch (const Failure& failure) {
        // Not the program's failure: it must not reach the game's error handler.
        std::cerr << executable << ": screenshot of frame " << frame
                  << " not written: " << failure.what() << "\n";
        throw ProgramEnd{1};
      }
    }
  };
}

std::vector<std::string> missedScreenshots(const HeadlessBackend& backend,
                                           const ProgramOptions& options) {
  std::vector<std::string> missed;
  for (const auto& [frame, path] : options.screenshots) {
    if (frame >= backend.framesShown()) missed.push_back(path);
  }
  return missed;
}

}  // namespace tibo::kit
