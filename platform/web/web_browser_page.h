#pragma once

#include "platform/web/web_page.h"

namespace tibo::platform {

// The page of the browser build, reached through the functions of web/tibo_library.js, which
// hand each call to the page's own script (web/tibo_page.js).
class BrowserPage : public WebPage {
 public:
  void draw(const uint8_t* rgba, int width, int height, const PagePlacement& placement) override;
  bool nextEvent(PageEvent& event) override;
  Size stageSize() override;
  double devicePixelRatio() override;
  bool fullscreen() override;
  double nowMs() override;
  double secondsSinceMidnight() override;
  void sleep(int ms) override;
  void pictureShown(long pictures, double busyMs) override;
  void saveStorage() override;
  void refreshStorage() override;

  // Loads the browser's storage into the working directory (with the shipped campaign beside the
  // saved files) and makes it the current directory; waits for it.
  void openStorage();
  void programEnded(int status);
};

}  // namespace tibo::platform
