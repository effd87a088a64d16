#include "platform/headless/headless_run.h"

#include "files/output_file.h"
#include "platform/png_file.h"

namespace tibo::platform {

void prepareHeadlessRun(HeadlessBackend& backend, const ProgramOptions& options) {
  if (options.frames >= 0) backend.setFrameLimit(options.frames);
  if (options.screenshots.empty()) return;
  backend.onShow = [screenshots = options.screenshots](long frame, const pc::Picture& picture) {
    // Not a structured binding: Clang 14 and the browser build's compiler cannot capture one in the
    // lambda below.
    for (const std::pair<long, std::string>& shot : screenshots) {
      if (shot.first != frame) continue;
      files::writingRunOutput("screenshot of frame " + std::to_string(frame), [&] {
        writeIndexedPng(shot.second, picture.pixels, picture.width, picture.height,
                        picture.backgroundColor);
      });
    }
  };
}

std::vector<std::string> missedScreenshots(const HeadlessBackend& backend,
                                           const ProgramOptions& options) {
  std::vector<std::string> missed;
  for (const auto& [frame, path] : options.screenshots) {
    // Frames count from 0: after 100 shown frames the last was 99, so a request for 100 was
    // missed.
    if (frame >= backend.framesShown()) missed.push_back(path);
  }
  return missed;
}

}  // namespace tibo::platform
