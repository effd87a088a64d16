#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "files/failure.h"
#include "files/file_status.h"
#include "files/folders.h"
#include "pc/machine.h"
#include "platform/png_file.h"
#include "platform/sdl/argb_picture.h"
#include "platform/sdl/screenshot_note.h"
#include "platform/sdl/screenshot_path.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/startup_time.h"
#include "platform/sdl/unmanaged_window.h"

namespace tibo::platform {

namespace {

// SDL_GetError() holds the latest message, so this must follow the failed call before another SDL
// call replaces it.
[[noreturn]] void sdlFailed(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL numbers the middle button 2 and the right one 3, the reverse of these bits' order, so
// shifting by the button number would swap them. Further buttons give 0.
int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

// Without a graphics device the accelerated renderer is a software rasterizer behind OpenGL that
// takes a tenth of a second to load; SDL's own software renderer then starts at once and draws as
// fast. SDL_RENDER_DRIVER in the environment still chooses.
bool graphicsDeviceLikely() {
#ifdef __linux__
  return files::entryExists("/dev/dri") || files::entryExists("/dev/nvidiactl");
#else
  return true;
#endif
}

Size firstWindowSizeFor(const SdlSettings& settings, Size frame) {
  if (settings.scale > 0) {
    Size shape = displayShape(settings.aspect);
    return {shape.w * settings.scale, shape.h * settings.scale};
  }
  SDL_Rect usable{0, 0, pc::GameWidth, pc::GameWidth * 3 / 4};
  SDL_GetDisplayUsableBounds(0, &usable);
  return firstWindowSize({usable.w, usable.h}, frame, settings.aspect);
}

SDL_Rect displayBoundsOf(SDL_Window* window) {
  SDL_Rect display{0, 0, 0, 0};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display);
  return display;
}

// SDL remembers the last position after the pointer has left, so the mouse focus and not the
// coordinates tells whether it is over the window.
std::optional<WindowPoint> sdlPointerOver(SDL_Window* window) {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  if (SDL_GetMouseFocus() != window) return std::nullopt;
  return WindowPoint{static_cast<double>(x), static_cast<double>(y)};
}

}  // namespace

SdlBackend::Library::Library() {
  // The machine paces its pictures itself; waiting for the display as well would halve the rate.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Both hints must be set before the window and its renderer are created, since SDL reads them
  // then.
  if (!graphicsDeviceLikely()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) sdlFailed("Cannot start the display");
  // A pad is a welcome extra: without its subsystem the program runs on.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// library_ is declared before the gamepads, window, renderer and textures. Members are destroyed
// in reverse order, so those are released while SDL still runs; moving library_ below them would
// break this.
SdlBackend::Library::~Library() {
  SDL_Quit();
}

SdlBackend::SdlBackend(SdlSettings settings)
    : settings_(std::move(settings)), start_(std::chrono::steady_clock::now()) {
  reportStartup_ = SDL_getenv("TIBO_REPORT_STARTUP") != nullptr;
  // The usable bounds already leave out the desktop's panels; the window's own frame is known only
  // once the window manager has framed it (fitFirstWindowToItsFrame).
  Size size = firstWindowSizeFor(settings_, Size{});
  Uint32 flags = SDL_WINDOW_RESIZABLE | (settings_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
  if (!window_) sdlFailed("Cannot open the window");
  fitFirstWindowToItsFrame();
  // Nobody carries out the fullscreen request without a window manager: the window would keep
  // its first size while the picture is laid out for the whole display, cut at the window's edge.
  if (settings_.fullscreen && windowIsUnmanaged(window_.get())) {
    placeUnmanagedWindow(window_.get(), displayBoundsOf(window_.get()));
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) sdlFailed("Cannot draw in the window");
  crisp_ = SDL_RenderTargetSupported(renderer_.get());
  if (!settings_.keyClock) settings_.keyClock = [this] { return now(); };
  if (!settings_.desktopPointer) {
    settings_.desktopPointer = [this] { return sdlPointerOver(window_.get()); };
  }
  SDL_StartTextInput();
  followDesktopPointer();
}

void SdlBackend::fitFirstWindowToItsFrame() {
  if (settings_.scale > 0 || settings_.fullscreen) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return;
  // All zero also while the window manager has not told them yet, and with no window manager.
  if (top == 0 && left == 0 && bottom == 0 && right == 0) return;
  // The frame is the sum of opposite borders: a title bar of 30 and other borders of 1 give {2,
  // 31}.
  Size fitting = firstWindowSizeFor(settings_, {left + right, top + bottom});
  Size size;
  SDL_GetWindowSize(window_.get(), &size.w, &size.h);
  if (fitting == size) return;
  SDL_SetWindowSize(window_.get(), fitting.w, fitting.h);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

SdlBackend::~SdlBackend() {
  // The destructor's body runs before the members are destroyed, so SDL can still be called here.
  if (cursorHidden_) SDL_ShowCursor(SDL_ENABLE);
}

// --- time

double SdlBackend::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SdlBackend::secondsSinceMidnight() {
  auto clock = std::chrono::system_clock::now();
  // Rounding down keeps the fraction in 0..1, to be added to the local time: a quarter second past
  // noon gives 43200.25.
  auto second = std::chrono::floor<std::chrono::seconds>(clock);
  double fraction = std::chrono::duration<double>(clock - second).count();
  std::time_t whole = std::chrono::system_clock::to_time_t(second);
  std::tm local{};
  localtime_r(&whole, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

void SdlBackend::sleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// --- the picture

Size SdlBackend::outputSize() const {
  Size output;
  // Drawing is measured in the renderer's pixels and the mouse in window coordinates, and the two
  // can differ in scale. Hence render() uses outputPlace() and the pointer uses picturePlace();
  // the window's size is just the fallback here.
  if (SDL_GetRendererOutputSize(renderer_.get(), &output.w, &output.h) != 0) {
    SDL_GetWindowSize(window_.get(), &output.w, &output.h);
  }
  return output;
}

Rect SdlBackend::outputPlace() const {
  return fitPicture(outputSize(), settings_.aspect);
}

Rect SdlBackend::picturePlace() const {
  Size window;
  SDL_GetWindowSize(window_.get(), &window.w, &window.h);
  return fitPicture(window, settings_.aspect);
}

bool SdlBackend::ensureTexture(Texture& texture, Size size, int access, SDL_ScaleMode scaling) {
  // A texture is kept until the size changes. Access and scaling apply at creation alone, so each
  // Texture must be requested with the same ones every time. After a failed creation the pointer
  // is null, and the next call tries again.
  if (texture.texture && texture.size == size) return true;
  texture.texture.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, access, size.w, size.h));
  texture.size = size;
  if (!texture.texture) return false;
  SDL_SetTextureScaleMode(texture.texture.get(), scaling);
  return true;
}

void SdlBackend::show(const pc::Picture& picture) {
  buttons_.pictureShown();
  shown_.assign(picture.pixels, picture.pixels + picture.width * picture.height);
  shownPicture_ = picture;
  shownPicture_.pixels = shown_.data();

  present();
  if (reportStartup_) {
    reportStartup_ = false;
    std::optional<double> sinceStart = secondsSinceProcessStart();
    std::cerr << "First picture shown " << std::lround((sinceStart ? *sinceStart : now()) * 1000)
              << " ms after the " << (sinceStart ? "process" : "display") << " started\n";
  }
}

void SdlBackend::present() {
  if (!note_.empty() && settings_.keyClock() >= noteUntil_) note_.clear();
  presented_ = shown_;
  if (!note_.empty()) {
    drawScreenshotNote(presented_, shownPicture_.width, shownPicture_.height, note_);
  }
  pc::Picture picture = shownPicture_;
  picture.pixels = presented_.data();
  Size size{picture.width, picture.height};
  if (!ensureTexture(picture_, size, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest)) {
    sdlFailed("Cannot make the picture's texture");
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_.texture.get(), nullptr, &pixels, &pitch) != 0) {
    sdlFailed("Cannot fill the picture's texture");
  }
  convertPicture(picture, pixels, pitch);
  SDL_UnlockTexture(picture_.texture.get());
  render();
}

void SdlBackend::render() {
  // A resize or exposure can come before the first show(), when there is nothing to draw.
  if (!picture_.texture) return;
  SDL_Renderer* renderer = renderer_.get();
  Rect place = outputPlace();
  SDL_Rect target{place.x, place.y, place.w, place.h};
  SDL_Texture* finalPicture = picture_.texture.get();
  // Crisp pixels at any size: repeat each pixel a whole number of times (nearest), then fit
  // that smoothly, so only the pixels' edges are blended.
  if (crisp_ && ensureTexture(prescaled_, prescaledSize(picture_.size, place),
                              SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear)) {
    SDL_SetRenderTarget(renderer, prescaled_.texture.get());
    SDL_RenderCopy(renderer, picture_.texture.get(), nullptr, nullptr);
    // The target must return to the window here, or the clear and the final copy would go into
    // prescaled_.
    SDL_SetRenderTarget(renderer, nullptr);
    finalPicture = prescaled_.texture.get();
  }
  // Black fills the whole output first, which leaves the bars around the picture black.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, finalPicture, nullptr, &target);
  SDL_RenderPresent(renderer);
}

bool SdlBackend::fullscreen() const {
  // The desktop kind of fullscreen includes this bit, so one test covers both kinds.
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullscreen() {
  SDL_Window* window = window_.get();
  const bool toFullscreen = !fullscreen();
  if (toFullscreen) {
    SDL_GetWindowPosition(window, &windowedPlace_.x, &windowedPlace_.y);
    SDL_GetWindowSize(window, &windowedPlace_.w, &windowedPlace_.h);
  }
  SDL_SetWindowFullscreen(window, toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (windowIsUnmanaged(window)) {
    const SDL_Rect display = displayBoundsOf(window);
    SDL_Rect place = windowedPlace_;
    if (toFullscreen) {
      place = display;
    } else if (place.w == 0) {
      // Started in fullscreen: the window it would have opened as, centred.
      const Size size = firstWindowSizeFor(settings_, Size{});
      place = {display.x + (display.w - size.w) / 2, display.y + (display.h - size.h) / 2, size.w,
               size.h};
    }
    placeUnmanagedWindow(window, place);
    if (!toFullscreen) SDL_SetWindowSize(window, place.w, place.h);
  }
  render();
  followDesktopPointer();
}

void SdlBackend::writeScreenshot() {
  if (shown_.empty()) {
    std::cerr << "No screenshot: nothing has been shown yet\n";
    return;
  }
  const std::filesystem::path folder = settings_.screenshotDirectory;
  if (settings_.makeScreenshotDirectory) {
    try {
      files::ensureSharedFolder(folder);
    } catch (const files::Failure& failure) {
      std::cerr << "Screenshot not written: " << failure.what() << "\n";
      return;
    }
  }
  std::filesystem::path path = nextScreenshotPath(folder);
  try {
    writeIndexedPng(path.string(), shown_.data(), shownPicture_.width, shownPicture_.height,
                    shownPicture_.backgroundColor);
    std::error_code ignored;
    std::filesystem::path shownPath = std::filesystem::absolute(path, ignored).lexically_normal();
    std::cerr << "Screenshot written to " << (shownPath.empty() ? path : shownPath).string()
              << "\n";
    note_ = "Saved " + path.filename().string();
    noteUntil_ = settings_.keyClock() + ScreenshotNoteSeconds;
    present();
  } catch (const files::Failure& failure) {
    // The player's game goes on; the message says why, and no part of the file is left.
    std::cerr << "Screenshot not written: " << failure.what() << " (error " << failure.number()
              << ")\n";
  }
}

// --- input

void SdlBackend::poll(pc::Machine& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, machine);
  const double now = settings_.keyClock();
  const GamePoint mouse = mousePoint();
  gamepads_.pointer().advance(now, mouse.x, mouse.y);
  int repeats = typematic_.repeatsDue(now, pc::Keyboard::Capacity);
  for (int i = 0; i < repeats; ++i) machine.keyboard().push(typematic_.key());
}

void SdlBackend::handle(const SDL_Event& event, pc::Machine& machine) {
  // A character right after a repeat of the desktop's is that repeat's.
  bool textOfDesktopRepeat = afterDesktopRepeat_;
  afterDesktopRepeat_ = event.type == SDL_KEYDOWN && event.key.repeat;
  switch (event.type) {
    case SDL_QUIT:
      throw pc::ProgramEnd{0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw pc::ProgramEnd{0};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys released while another window has the keyboard are never reported.
          typematic_.releaseAll();
          buttons_.releaseAll();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          render();
          followDesktopPointer();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          render();
          break;
        case SDL_WINDOWEVENT_ENTER:
          followDesktopPointer();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key, machine);
      break;
    case SDL_KEYUP:
      typematic_.release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      if (!textOfDesktopRepeat) handleText(event.text, machine);
      break;
    case SDL_MOUSEWHEEL: {
      // SDL counts away from the user as up; a flipped wheel reports the other way round.
      const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      wheel_ += pc::wheelTurnOf(-event.wheel.y * flip, event.wheel.x * flip,
                                (SDL_GetModState() & KMOD_SHIFT) != 0);
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleMouse(event);
      break;
    default:
      handlePad(event, machine);
      break;
  }
}

void SdlBackend::pressKey(int source, std::string key, pc::Machine& machine) {
  if (!key.empty()) machine.keyboard().push(key);
  typematic_.press(source, std::move(key), settings_.keyClock());
}

void SdlBackend::handleKeyDown(const SDL_KeyboardEvent& event, pc::Machine& machine) {
  // The desktop's own repeat is ignored (the PC repeats by itself), and so is the text it brings.
  if (event.repeat) return;
  // As on the PC, any key newly pressed ends the repeat of the one held, even when it repeats
  // nothing itself.
  awaitingText_ = false;
  typematic_.releaseAll();
  switch (desktopKeyOf(event.keysym)) {
    case DesktopKey::ToggleFullscreen:
      toggleFullscreen();
      return;
    case DesktopKey::Screenshot:
      writeScreenshot();
      return;
    case DesktopKey::None:
      break;
  }
  if (isModifierKey(event.keysym)) return;
  std::string key = keyOfPress(event.keysym);
  awaitingText_ = key.empty();
  pressKey(event.keysym.scancode, std::move(key), machine);
}

void SdlBackend::handleText(const SDL_TextInputEvent& event, pc::Machine& machine) {
  // Text also comes late (after Shift was pressed) or without a key (input methods, compose).
  std::string typed = typedCharacters(event.text);
  for (char character : typed) machine.keyboard().push(std::string(1, character));
  // The key last pressed, while still held, repeats the character it typed.
  if (awaitingText_ && !typed.empty()) typematic_.setKey(std::string(1, typed.back()));
  awaitingText_ = false;
}

void SdlBackend::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    pointerX_ = event.motion.x;
    pointerY_ = event.motion.y;
  } else {
    // A click carries its own position, so it counts where it happened even without a motion event
    // before it.
    pointerX_ = event.button.x;
    pointerY_ = event.button.y;
    int bit = buttonBit(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      buttons_.press(bit);
    } else {
      buttons_.release(bit);
    }
  }
  if (event.type == SDL_MOUSEMOTION) gamepads_.pointer().mouseMoved();
  pointerMoved_ = true;
  showDesktopCursor(desktopCursorShown(picturePlace(), WindowPoint{pointerX_, pointerY_}));
}

void SdlBackend::followDesktopPointer() {
  std::optional<WindowPoint> over = settings_.desktopPointer();
  // When the pointer is elsewhere the program's pointer keeps its last place, and only the cursor
  // is decided anew.
  if (over) {
    pointerX_ = over->x;
    pointerY_ = over->y;
    pointerMoved_ = true;
  }
  showDesktopCursor(desktopCursorShown(picturePlace(), over));
}

void SdlBackend::showDesktopCursor(bool shown) {
  // cursorHidden_ is the opposite of shown, so unequal values mean that the cursor is already as
  // wanted.
  if (shown != cursorHidden_) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  cursorHidden_ = !shown;
}

void SdlBackend::handlePad(const SDL_Event& event, pc::Machine& machine) {
  for (PadChange& change : gamepads_.handle(event)) {
    if (change.mouseButton) {
      buttons_.hold(change.mouseButton, change.pressed);
    } else if (change.pressed) {
      awaitingText_ = false;
      pressKey(change.source, std::move(change.key), machine);
    } else {
      typematic_.release(change.source);
    }
  }
}

pc::PointerReading SdlBackend::pointer() {
  int buttons = buttons_.read();
  const GamePoint at = mousePoint();
  return gamepads_.pointer().read({at.x, at.y, buttons});
}

GamePoint SdlBackend::mousePoint() const {
  // Like the PC's driver after a reset, the pointer starts in the middle of the screen.
  if (!pointerMoved_) return {pc::GameWidth / 2, pc::GameHeight / 2};
  return toGameScreen(picturePlace(), pointerX_, pointerY_);
}

}  // namespace tibo::platform
