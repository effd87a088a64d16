#pragma once

#include <deque>
#include <vector>

#include "platform/web/web_page.h"

namespace tibo::platform {

// A page whose clock moves only when the backend sleeps (or the test moves it), and whose
// events are queued by the test.
struct ScriptedPage : WebPage {
  double clockMs = 1000;
  double oversleepMs = 0;  // added to every timed sleep, as a browser's timers overshoot
  std::deque<PageEvent> events;
  std::vector<int> sleeps;
  int saves = 0;
  int refreshes = 0;
  long pictures = 0;
  std::vector<double> busy;
  Size stage{640, 200};
  double ratio = 1;
  bool isFullscreen = false;
  std::vector<uint8_t> drawn;
  Size drawnSize;
  PagePlacement drawnPlacement;

  void draw(const uint8_t* rgba, int width, int height, const PagePlacement& placement) override {
    drawn.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    drawnSize = {width, height};
    drawnPlacement = placement;
  }
  bool nextEvent(PageEvent& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
  }
  Size stageSize() override { return stage; }
  double devicePixelRatio() override { return ratio; }
  bool fullscreen() override { return isFullscreen; }
  double nowMs() override { return clockMs; }
  double secondsSinceMidnight() override { return 12 * 3600 + clockMs / 1000; }
  void sleep(int ms) override {
    sleeps.push_back(ms);
    clockMs += ms + (ms > 0 ? oversleepMs : 0);
  }
  void pictureShown(long count, double busyMs) override {
    pictures = count;
    busy.push_back(busyMs);
  }
  void saveStorage() override { ++saves; }
  void refreshStorage() override { ++refreshes; }

  // --- the test's side
  void happen(PageEvent::Kind kind) {
    PageEvent event;
    event.kind = kind;
    events.push_back(event);
  }
  void key(PageEvent::Kind kind, const std::string& key, const std::string& code) {
    PageEvent event;
    event.kind = kind;
    event.key = key;
    event.code = code;
    events.push_back(event);
  }
  void press(const std::string& key, const std::string& code) {
    this->key(PageEvent::Kind::KeyPressed, key, code);
  }
  void release(const std::string& key, const std::string& code) {
    this->key(PageEvent::Kind::KeyReleased, key, code);
  }
  // A pad's button (PadPressed, PadReleased) or axis (PadMoved, to `value`), or the pad gone.
  void pad(PageEvent::Kind kind, int pad, int index = 0, double value = 0) {
    PageEvent event;
    event.kind = kind;
    event.pad = pad;
    event.button = index;
    event.x = value;
    events.push_back(event);
  }
  void pointer(PageEvent::Kind kind, double x, double y, int button = 0) {
    PageEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    events.push_back(event);
  }
};

}  // namespace tibo::platform
