#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/backend.h"
#include "platform/click_latch.h"
#include "platform/display_layout.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/typematic.h"

namespace tibo::platform {

struct SdlSettings {
  std::string title = "Tibo II";
  int scale = 0;  // window size as a multiple of the display shape; 0: the largest that fits
  bool aspect = true;
  bool fullscreen = false;
  std::string screenshotDirectory = ".";  // where F12 writes
  bool makeScreenshotDirectory = false;   // made, with its parents, at the first F12 when missing
  // The clock of the key repeat and the pad's pointer, in seconds; the backend's own monotonic
  // clock when empty.
  std::function<double()> keyClock;
  // Where the desktop's pointer is while it is over the window; SDL's mouse state when empty.
  std::function<std::optional<WindowPoint>()> desktopPointer;
};

// The desktop: one resizable window that shows the pictures crisp and letterboxed, the keyboard
// with the PC's key repeat, the mouse, game controllers (keys, and a pointer on the right stick),
// and the keys of the desktop (Alt+Enter and F11 for fullscreen, F12 for a screenshot). Closing the
// window or Ctrl+C ends the program. With TIBO_REPORT_STARTUP in the environment, the first picture
// says on standard error how long after the start of the process it was shown.
class SdlBackend : public pc::Backend {
 public:
  explicit SdlBackend(SdlSettings settings);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // --- Backend
  void show(const pc::Picture& picture) override;
  void poll(pc::Machine& machine) override;
  pc::PointerReading pointer() override;
  // SDL has no reliable way to tell whether a mouse is attached (not on X11), so there always is.
  bool hasMouse() const override { return true; }
  pc::WheelTurn wheel() override { return std::exchange(wheel_, pc::WheelTurn{}); }
  double now() override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;

  // --- the desktop side
  SDL_Window* window() const { return window_.get(); }
  // Where the picture goes in the window, in the window's own coordinates.
  Rect picturePlace() const;
  bool fullscreen() const;
  // Also without a window manager: there the window is placed by hand, over the whole display and
  // back where and as large as it was.
  void toggleFullscreen();
  // Writes the shown picture as the next tibo-NNNN.png, says where on standard error, and puts
  // "Saved tibo-NNNN.png" over the presented picture for a second (not into the file).
  void writeScreenshot();
  const std::vector<uint8_t>& shownPixels() const { return shown_; }
  // What the window shows: the shown picture, with the screenshot's note while it lasts.
  const std::vector<uint8_t>& presentedPixels() const { return presented_; }
  int padCount() const { return gamepads_.openCount(); }

 private:
  // Starts SDL and ends it after everything made with it is gone.
  struct Library {
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
  };
  struct Destroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  struct Texture {
    std::unique_ptr<SDL_Texture, Destroy> texture;
    Size size;
  };
  void handle(const SDL_Event& event, pc::Machine& machine);
  void handleKeyDown(const SDL_KeyboardEvent& event, pc::Machine& machine);
  void handleText(const SDL_TextInputEvent& event, pc::Machine& machine);
  void handleMouse(const SDL_Event& event);
  // Takes the desktop pointer's real position, when it is over the window, for the program's
  // pointer and decides from it whether the desktop's cursor shows.
  void followDesktopPointer();
  void showDesktopCursor(bool shown);
  void fitFirstWindowToItsFrame();
  void handlePad(const SDL_Event& event, pc::Machine& machine);
  // Where the mouse has the pointer, in game-screen pixels.
  GamePoint mousePoint() const;
  void pressKey(int source, std::string key, pc::Machine& machine);
  // Puts the shown picture, and the note while it lasts, into the picture's texture and renders.
  void present();
  void render();
  Size outputSize() const;
  Rect outputPlace() const;
  bool ensureTexture(Texture& texture, Size size, int access, SDL_ScaleMode scaling);

  SdlSettings settings_;
  std::chrono::steady_clock::time_point start_;
  Library library_;
  Gamepads gamepads_;
  std::unique_ptr<SDL_Window, Destroy> window_;
  std::unique_ptr<SDL_Renderer, Destroy> renderer_;
  bool crisp_ = false;  // the renderer can draw into textures
  Texture picture_;
  Texture prescaled_;

  std::vector<uint8_t> shown_;
  pc::Picture shownPicture_;
  std::vector<uint8_t> presented_;
  std::string note_;  // "Saved tibo-0001.png" until noteUntil_ on the key clock
  double noteUntil_ = 0;

  Typematic typematic_;
  bool awaitingText_ = false;        // the last key press may still bring its character
  bool afterDesktopRepeat_ = false;  // the event before was a key repeat of the desktop's own

  bool pointerMoved_ = false;
  double pointerX_ = 0;  // window coordinates
  double pointerY_ = 0;
  ClickLatch buttons_;
  pc::WheelTurn wheel_;
  bool cursorHidden_ = false;
  SDL_Rect windowedPlace_{0, 0, 0, 0};  // where the window was before fullscreen
  bool reportStartup_ = false;
};

}  // namespace tibo::platform
