#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <optional>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/palette.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/screenshot_note.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/support/private_mounts.h"

namespace tibo::platform {
namespace {

// The backend on SDL's window-less video driver, input pushed through SDL's own event queue, and
// a clock for the key repeat that the test moves by hand.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL looks for the driver name when its video part starts, so this has to come before start
    // creates the backend.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    start(settingsHere());
  }

  // A window at scale 1 whose screenshots go to the test's directory.
  SdlSettings settingsHere() const {
    SdlSettings settings;
    // A fixed scale keeps window coordinates predictable: with aspect the window is 640x480,
    // without it 640x200.
    settings.scale = 1;
    settings.screenshotDirectory = directory.path().string();
    return settings;
  }

  void start(SdlSettings settings) {
    machine.reset();
    backend.reset();
    settings.keyClock = [this] { return clock; };
    backend = std::make_unique<SdlBackend>(settings);
    machine = std::make_unique<pc::Machine>(*backend);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // SDL copies the event, so the caller's local may go. A result other than 1 means that it was
  // filtered out or failed, and the checks would then be about input that did not arrive.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // scancode is the place on the keyboard, sym what the layout puts there. A repeat other than 0
  // marks a press made by the desktop's own key repeat. The state is derived from type so that the
  // two cannot disagree.
  static void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0,
                      Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    push(event);
  }
  static void keyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) {
    pushKey(SDL_KEYDOWN, scancode, sym, mod);
  }
  static void keyUp(SDL_Scancode scancode, SDL_Keycode sym) { pushKey(SDL_KEYUP, scancode, sym); }
  static void text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed array is cut to fit and still ends with NUL.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    push(event);
  }
  // A printable key as the desktop reports it: the press, then the character it types.
  static void typeKey(SDL_Scancode scancode, SDL_Keycode sym, const char* character) {
    keyDown(scancode, sym);
    text(character);
  }

  // Takes window pixels, not game pixels; the backend does the mapping.
  static void mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
  }
  static void mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    push(event);
  }

  // pad can be a number of the test's choosing, as the backend acts on these events without a
  // connected device.
  static void padButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    push(event);
  }
  // Values run from -32768 to 32767, with left and up negative.
  static void padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    push(event);
  }

  void poll() { backend->poll(*machine); }

  // Everything waiting in the keyboard buffer.
  std::vector<std::string> keys() {
    std::vector<std::string> all;
    while (!machine->keyboard().empty()) all.push_back(machine->keyboard().pop());
    return all;
  }

  void resizeWindow(int w, int h) {
    SDL_SetWindowSize(backend->window(), w, h);
    // The expected pointer positions are worked out from the window size, so a size that SDL did
    // not grant must fail here and not as a puzzling coordinate later.
    int shownW = 0, shownH = 0;
    SDL_GetWindowSize(backend->window(), &shownW, &shownH);
    ASSERT_EQ(shownW, w);
    ASSERT_EQ(shownH, h);
    poll();  // takes in the resize
  }

  // Settings whose desktop pointer is `desktopPointer` below rather than SDL's, which the
  // dummy driver never puts over a window.
  SdlSettings withDesktopPointer(SdlSettings settings) {
    // Reads the member at each call, so a test can move the desktop pointer after start as well as
    // before it.
    settings.desktopPointer = [this] { return desktopPointer; };
    return settings;
  }
  static bool desktopCursorShows() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

  sdltest::TemporaryDirectory directory;
  std::optional<WindowPoint> desktopPointer;
  double clock = 100.0;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<pc::Machine> machine;
};

using Keys = std::vector<std::string>;

TEST_F(SdlBackendTest, KeysBecomeThePcsCodes) {
  keyDown(SDL_SCANCODE_UP, SDLK_UP);
  keyDown(SDL_SCANCODE_DOWN, SDLK_DOWN);
  keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT);
  keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
  keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
  keyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  // The keypad's arrows without Num Lock; with it the keypad types digits as text.
  keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8);
  keyDown(SDL_SCANCODE_KP_2, SDLK_KP_2);
  keyDown(SDL_SCANCODE_KP_4, SDLK_KP_4);
  keyDown(SDL_SCANCODE_KP_6, SDLK_KP_6);
  keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM);
  text("8");
  poll();
  EXPECT_EQ(keys(), (Keys{pc::KeyUp, pc::KeyDown, pc::KeyLeft, pc::KeyRight, "\x1b", "\r", "\r",
                          "\b", pc::KeyUp, pc::KeyDown, pc::KeyLeft, pc::KeyRight, "8"}));
  EXPECT_EQ(pc::KeyUp, std::string("\0H", 2));
}

TEST_F(SdlBackendTest, CtrlWithTheEditorsLettersTypesTheControlCodesAndCtrlShiftZItsOwnCode) {
  keyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL);
  keyDown(SDL_SCANCODE_Y, SDLK_y, KMOD_RCTRL);
  keyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
  keyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  keyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL);
  keyDown(SDL_SCANCODE_V, SDLK_v, KMOD_RCTRL);
  // With Alt or a logo key, and Ctrl with other letters, nothing.
  keyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LALT);
  keyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LGUI);
  keyDown(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL | KMOD_LALT);
  keyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL);
  poll();
  EXPECT_EQ(keys(), (Keys{"\x1a", "\x19", std::string("\0\x2c", 2), "\x03", "\x04", "\x16"}));
}

// The editor's shortcut keys: Tab, Ctrl+S, Shift+F5 (each Shift+F-key has a code of its own, as
// on the PC); Ctrl+Shift+S is nothing.
TEST_F(SdlBackendTest, TabCtrlSAndShiftWithAFunctionKeyTypeThePcsCodes) {
  keyDown(SDL_SCANCODE_TAB, SDLK_TAB);
  keyDown(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL);
  keyDown(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL | KMOD_LSHIFT);
  keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT);
  keyDown(SDL_SCANCODE_F10, SDLK_F10, KMOD_RSHIFT);
  keyDown(SDL_SCANCODE_F5, SDLK_F5);
  poll();
  EXPECT_EQ(keys(), (Keys{"\t", "\x13", std::string("\0\x58", 2), std::string("\0\x5d", 2),
                          std::string("\0\x3f", 2)}));
}

TEST_F(SdlBackendTest, TheWheelCountsNotchesUntilRead) {
  const auto turn = [](int x, int y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    push(event);
  };
  turn(0, -2, SDL_MOUSEWHEEL_NORMAL);  // toward the user: down
  turn(1, 0, SDL_MOUSEWHEEL_NORMAL);
  turn(0, 1, SDL_MOUSEWHEEL_FLIPPED);
  poll();
  EXPECT_EQ(backend->wheel(), (pc::WheelTurn{3, 1}));
  EXPECT_EQ(backend->wheel(), (pc::WheelTurn{0, 0}));
  // Shift turns the vertical wheel sideways.
  SDL_SetModState(KMOD_LSHIFT);
  turn(0, -1, SDL_MOUSEWHEEL_NORMAL);
  poll();
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(backend->wheel(), (pc::WheelTurn{0, 1}));
}

// The press of a printable key enters nothing by itself; the key comes with the text event, which
// already takes Shift and the layout into account. The accented letter is two bytes of UTF-8, and
// both must disappear, not just one.
TEST_F(SdlBackendTest, CharactersComeFromTextInput) {
  // Shift is no key of its own; "+" and ">" are what the layout typed.
  keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT);
  text("+");
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_LSHIFT);
  text(">");
  keyUp(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  typeKey(SDL_SCANCODE_W, SDLK_w, "w");
  typeKey(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
  // A character the PC keyboard cannot type gives nothing.
  typeKey(SDL_SCANCODE_E, SDLK_e, "\xc3\xa9");
  // A key that types nothing gives nothing.
  keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  poll();
  EXPECT_EQ(keys(), (Keys{"+", ">", "w", " "}));
}

// The repeats themselves are ignored as in the browser (backend_input_test); the text one brings is
// too, even while the character of a key pressed before it is still awaited.
TEST_F(SdlBackendTest, TheTextOfADesktopRepeatIsIgnoredWhileACharacterIsAwaited) {
  keyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1);
  text("a");
  poll();
  EXPECT_EQ(keys(), Keys{});
}

// The key's own symbol is the equals sign, so a repeat taken from the key code and not from the
// typed text would give the wrong character.
TEST_F(SdlBackendTest, PrintableKeyRepeatsTheCharacterItTyped) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT);
  text("+");
  poll();
  clock += 0.51;
  poll();
  EXPECT_EQ(keys(), (Keys{"+", "+"}));
}

// Each press gets its own poll, because two toggles in a single poll would cancel out and look as
// if neither had worked.
TEST_F(SdlBackendTest, DesktopKeysNeverReachTheProgram) {
  ASSERT_FALSE(backend->fullscreen());
  keyDown(SDL_SCANCODE_F11, SDLK_F11);
  poll();
  EXPECT_TRUE(backend->fullscreen());
  keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  poll();
  EXPECT_FALSE(backend->fullscreen());
  keyDown(SDL_SCANCODE_F12, SDLK_F12);  // nothing shown yet: no picture, no key
  poll();
  EXPECT_EQ(keys(), Keys{});
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

// A picture with every colour in stripes, and a few marks that tell its corners apart.
std::vector<uint8_t> stripes(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height);
  // Stripes of eight pixels that move on by one colour in each row: at x 16, y 3 the colour is (2
  // + 3) % 16 = 5. A picture shifted by a row or a stripe therefore does not match.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = static_cast<uint8_t>((x / 8 + y) % 16);
  }
  pixels[0] = 15;
  pixels[width - 1] = 0;
  return pixels;
}

TEST_F(SdlBackendTest, F12WritesTheShownPictureAtItsOwnSize) {
  struct Case {
    int width;
    int background;
  };
  for (Case shot : {Case{pc::GameWidth, 1}, Case{pc::PromptWidth, 0}, Case{pc::GameWidth, 14}}) {
    std::vector<uint8_t> pixels = stripes(shot.width, 200);
    backend->show({shot.width, 200, pixels.data(), shot.background});
    keyDown(SDL_SCANCODE_F12, SDLK_F12);
    poll();
  }
  EXPECT_EQ(keys(), Keys{});
  int number = 1;
  for (Case shot : {Case{pc::GameWidth, 1}, Case{pc::PromptWidth, 0}, Case{pc::GameWidth, 14}}) {
    char name[32];
    std::snprintf(name, sizeof name, "tibo-%04d.png", number++);
    sdltest::RgbImage image = sdltest::readPng(directory.at(name));
    ASSERT_EQ(image.width, shot.width) << name;
    ASSERT_EQ(image.height, 200) << name;
    std::vector<uint8_t> pixels = stripes(shot.width, 200);
    for (std::size_t at = 0; at < pixels.size(); ++at) {
      uint32_t expected = pc::Palette[pixels[at] == 0 ? shot.background : pixels[at]];
      ASSERT_EQ(image.pixels[at], expected) << name << " pixel " << at;
    }
  }
}

// The note is drawn on what the window presents only: the PNG and the program's picture stay as
// they were, and a second later the window shows the plain picture again.
TEST_F(SdlBackendTest, F12PutsASavedNoteOverThePresentedPictureForASecond) {
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  ASSERT_EQ(backend->presentedPixels(), pixels);
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  poll();
  std::vector<uint8_t> noted = pixels;
  drawScreenshotNote(noted, pc::GameWidth, 200, "Saved tibo-0001.png");
  EXPECT_EQ(backend->presentedPixels(), noted) << "the note shows at once";
  EXPECT_EQ(backend->shownPixels(), pixels);
  // The note is white text in a box at the bottom-left corner; the rest is the picture.
  const auto at = [&](int x, int y) { return backend->presentedPixels()[y * pc::GameWidth + x]; };
  EXPECT_EQ(at(0, 199), 8);
  EXPECT_EQ(at(0, 185), pixels[185 * pc::GameWidth]) << "the box is one line of text high";
  EXPECT_EQ(at(639, 199), pixels[199 * pc::GameWidth + 639]);
  int white = 0;
  for (int y = 186; y < 200; ++y) {
    for (int x = 0; x < 160; ++x) white += at(x, y) == 15 ? 1 : 0;
  }
  EXPECT_GT(white, 40);
  sdltest::RgbImage saved = sdltest::readPng(directory.at("tibo-0001.png"));
  EXPECT_EQ(saved.pixels[199 * pc::GameWidth], pc::Palette[pixels[199 * pc::GameWidth]])
      << "not in the PNG";

  clock += 0.9;
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  EXPECT_EQ(backend->presentedPixels(), noted);
  clock += 0.2;
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  EXPECT_EQ(backend->presentedPixels(), pixels) << "gone after a second";
  // On the prompt screen the note fits its 320 pixels.
  std::vector<uint8_t> prompt = stripes(pc::PromptWidth, 200);
  backend->show({pc::PromptWidth, 200, prompt.data(), 0});
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  poll();
  std::vector<uint8_t> promptNoted = prompt;
  drawScreenshotNote(promptNoted, pc::PromptWidth, 200, "Saved tibo-0002.png");
  EXPECT_EQ(backend->presentedPixels(), promptNoted);
}

// A folder the runner names (the pictures folder's tibo2/) is made at the first F12; one that a
// caller set up without it is never made.
TEST_F(SdlBackendTest, F12MakesThePicturesFolderItWasToldToMake) {
  const std::filesystem::path folder = directory.path() / "Pictures" / "tibo2";
  SdlSettings pictures = settingsHere();
  pictures.screenshotDirectory = folder.string();
  pictures.makeScreenshotDirectory = true;
  start(pictures);
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  EXPECT_FALSE(std::filesystem::exists(folder)) << "not before a screenshot is taken";
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  poll();
  EXPECT_EQ(sdltest::readPng((folder / "tibo-0001.png").string()).width, pc::GameWidth);
}

TEST_F(SdlBackendTest, F12TakesTheNextFreeNumber) {
  for (const char* taken : {"tibo-0001.png", "tibo-0002.png", "tibo-0004.png"}) {
    std::ofstream(directory.at(taken)) << "x";
  }
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  poll();
  EXPECT_EQ(sdltest::readPng(directory.at("tibo-0003.png")).width, pc::GameWidth);
  EXPECT_EQ(sdltest::readPng(directory.at("tibo-0005.png")).width, pc::GameWidth);
}

TEST_F(SdlBackendTest, AScreenshotThatCannotBeWrittenDoesNotStopTheProgram) {
  std::filesystem::path missing = directory.path() / "missing";
  SdlSettings elsewhere = settingsHere();
  elsewhere.screenshotDirectory = missing.string();
  start(elsewhere);
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  typeKey(SDL_SCANCODE_A, SDLK_a, "a");
  EXPECT_NO_THROW(poll());
  EXPECT_EQ(keys(), Keys{"a"});
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// On a full disk the screenshot says so with 61 and leaves no part of its file; play goes on.
TEST_F(SdlBackendTest, AScreenshotOnAFullDiskLeavesNothing) {
  const std::filesystem::path disk = directory.path() / "disk";
  std::filesystem::create_directory(disk);
  test_support::SmallDisk small(disk);
  if (!small.mounted())
    GTEST_SKIP() << "this machine cannot mount a small disk: " << small.whyNot();
  small.fill();
  SdlSettings onDisk = settingsHere();
  onDisk.screenshotDirectory = disk.string();
  start(onDisk);
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  backend->show({pc::GameWidth, 200, pixels.data(), 0});
  keyDown(SDL_SCANCODE_F12, SDLK_F12);
  typeKey(SDL_SCANCODE_A, SDLK_a, "a");
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(poll());
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(keys(), Keys{"a"});
  EXPECT_NE(told.find("Screenshot not written: disk full"), std::string::npos) << told;
  EXPECT_NE(told.find("(error 61)"), std::string::npos) << told;
  EXPECT_FALSE(std::filesystem::exists(disk / "tibo-0001.png"));
}

TEST_F(SdlBackendTest, PointerIsMappedThroughScalingAndLetterbox) {
  struct Case {
    bool aspect;
    int windowW, windowH;
    int x, y;
    pc::PointerReading expected;
  };
  // The layout's own rules are tested on their own; these rows show the backend takes its
  // window's size and its aspect setting to them.
  const Case cases[] = {
      {false, 1280, 400, 641, 201, {320, 100, 0}},
      {false, 640, 480, 100, 139, {100, 0, 0}},  // bar above the picture
      {true, 1920, 1080, 960, 540, {320, 100, 0}},
      {true, 1920, 1080, 100, 540, {0, 100, 0}},  // bar on the left
  };
  for (const Case& c : cases) {
    SdlSettings settings = settingsHere();
    settings.aspect = c.aspect;
    start(settings);
    resizeWindow(c.windowW, c.windowH);
    mouseMotion(c.x, c.y);
    poll();
    pc::PointerReading reading = backend->pointer();
    EXPECT_EQ(reading.x, c.expected.x)
        << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y << " aspect " << c.aspect;
    EXPECT_EQ(reading.y, c.expected.y)
        << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y << " aspect " << c.aspect;
  }
}

TEST_F(SdlBackendTest, PromptScreenUsesGameScreenCoordinates) {
  std::vector<uint8_t> pixels = stripes(pc::PromptWidth, 200);
  backend->show({pc::PromptWidth, 200, pixels.data(), 0});
  resizeWindow(640, 480);
  mouseMotion(639, 479);
  poll();
  EXPECT_EQ(backend->pointer().x, 639);
  EXPECT_EQ(backend->pointer().y, 199);
}

// Left is 1, right 2 and middle 4, so all three give 7, and letting go of left and middle leaves
// 2. No motion is pushed, so the x of 10 shows that button events carry the position along.
TEST_F(SdlBackendTest, ButtonsAreTheDriversBits) {
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  poll();
  EXPECT_EQ(backend->pointer().buttons, 1);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
  poll();
  EXPECT_EQ(backend->pointer().buttons, 7);
  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 20);
  poll();
  EXPECT_EQ(backend->pointer().buttons, 2);
  EXPECT_EQ(backend->pointer().x, 10);
}

TEST_F(SdlBackendTest, GamepadActsAsTheArrowKeysAndEsc) {
  const SDL_JoystickID pad = 3;
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                      SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START,
                      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_X}) {
    padButton(SDL_CONTROLLERBUTTONDOWN, pad, button);
    padButton(SDL_CONTROLLERBUTTONUP, pad, button);
  }
  poll();
  EXPECT_EQ(keys(), (Keys{pc::KeyUp, pc::KeyDown, pc::KeyLeft, pc::KeyRight, pc::KeyUp, pc::KeyDown,
                          "\x1b", "\x1b"}));
}

TEST_F(SdlBackendTest, GamepadStickPushedPastHalfWayIsAnArrowThatRepeats) {
  const SDL_JoystickID pad = 0;
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -8000);  // a small lean is nothing
  poll();
  EXPECT_EQ(keys(), Keys{});
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -14000);  // still held: no new press
  poll();
  EXPECT_EQ(keys(), Keys{pc::KeyLeft});
  clock += 0.51;
  poll();
  EXPECT_EQ(keys(), Keys{pc::KeyLeft});
  // Flicked to the other side, then up; letting go ends the repeat.
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
  padAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // the right stick does nothing
  poll();
  clock += 1;
  poll();
  EXPECT_EQ(keys(), (Keys{pc::KeyRight, pc::KeyUp}));
}

TEST_F(SdlBackendTest, GamepadButtonHeldRepeatsLikeAKey) {
  padButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A);
  poll();
  clock += 0.51;
  poll();
  padButton(SDL_CONTROLLERBUTTONUP, 1, SDL_CONTROLLER_BUTTON_A);
  poll();
  clock += 1;
  poll();
  EXPECT_EQ(keys(), (Keys{pc::KeyUp, pc::KeyUp}));
}

TEST_F(SdlBackendTest, RightStickMovesThePointerAndTheShouldersHoldTheMouseButtons) {
  mouseMotion(100, 240);  // window pixels at scale 1 with aspect: game pixel (100, 100)
  poll();
  EXPECT_EQ(backend->pointer().x, 100);
  padAxis(2, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  poll();  // the clock starts
  clock += 0.05;
  poll();
  pc::PointerReading reading = backend->pointer();
  EXPECT_EQ(reading.x, 132);  // 640 pixels a second at full tilt
  EXPECT_EQ(reading.y, 100);
  padAxis(2, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  padButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  poll();
  clock += 1;
  poll();
  EXPECT_EQ(backend->pointer().x, reading.x);  // the stick let go: it stays
  EXPECT_EQ(backend->pointer().buttons, 1);
  padButton(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  padButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  padButton(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  poll();
  EXPECT_EQ(backend->pointer().buttons, 2);  // a press shorter than a frame is read once
  EXPECT_EQ(backend->pointer().buttons, 0);
  padButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  poll();
  // The mouse moves: the pointer is the mouse's again.
  mouseMotion(10, 20);
  poll();
  reading = backend->pointer();
  EXPECT_EQ(reading.x, 10);
  EXPECT_EQ(reading.y, 8);
  EXPECT_EQ(reading.buttons, 2);
  EXPECT_EQ(keys(), Keys{});  // none of it types a key
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  for (Uint32 type : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
    start(settingsHere());
    SDL_Event event{};
    event.type = type;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(backend->window());
    push(event);
    try {
      poll();
      ADD_FAILURE() << "poll went on after event " << type;
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
  }
}

TEST_F(SdlBackendTest, ShowsAPictureAtAnyWindowSize) {
  std::vector<uint8_t> pixels = stripes(pc::GameWidth, 200);
  for (Size size : {Size{640, 480}, Size{1000, 300}, Size{333, 777}, Size{1, 1}}) {
    resizeWindow(size.w, size.h);
    backend->show({pc::GameWidth, 200, pixels.data(), 2});
    EXPECT_EQ(backend->shownPixels(), pixels);
  }
}

// The scale multiplies a shape of 640x480 with aspect and 640x200 without, so 3 with aspect gives
// 1920x1440.
TEST_F(SdlBackendTest, FirstWindowSizeFollowsScaleAndAspect) {
  struct Case {
    int scale;
    bool aspect;
    Size window;
  };
  for (Case c : {Case{1, true, {640, 480}}, Case{1, false, {640, 200}}, Case{2, false, {1280, 400}},
                 Case{3, true, {1920, 1440}}}) {
    SdlSettings settings = settingsHere();
    settings.scale = c.scale;
    settings.aspect = c.aspect;
    start(settings);
    Size window;
    SDL_GetWindowSize(backend->window(), &window.w, &window.h);
    EXPECT_EQ(window, c.window) << c.scale << " " << c.aspect;
    EXPECT_EQ(std::string(SDL_GetWindowTitle(backend->window())), "Tibo II");
  }
}

TEST_F(SdlBackendTest, PadPluggedInWhileRunningWorksAndMayBeUnplugged) {
  // The window of the dummy driver never has the focus that pad input otherwise needs.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  poll();
  ASSERT_EQ(backend->padCount(), 1);
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  poll();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  poll();
  EXPECT_EQ(keys(), (Keys{pc::KeyUp, "\x1b"}));
  // The right stick and shoulder of the real device steer the pointer.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_PRESSED);
  poll();
  clock += 0.05;
  poll();
  pc::PointerReading reading = backend->pointer();
  EXPECT_EQ(reading.x, 320);
  EXPECT_LT(reading.y, 100);
  EXPECT_EQ(reading.buttons, 2);
  // Unplugged while held: Start's repeat ends, the button is let go, the pointer stops.
  SDL_JoystickDetachVirtual(device);
  poll();
  EXPECT_EQ(backend->padCount(), 0);
  clock += 1;
  poll();
  EXPECT_EQ(keys(), Keys{});
  EXPECT_EQ(backend->pointer().buttons, 0);
  EXPECT_EQ(backend->pointer().y, reading.y);
}

// A text event does not say which key made it, so the backend can go only by the order of events.
// That order decides which key a character belongs to, and so what a held key repeats and which
// text is dropped with a desktop repeat.
TEST_F(SdlBackendTest, CharactersAreTakenWhenAndHoweverTheyCome) {
  // The character after Shift was pressed: taken, but Shift was the last key pressed, so nothing
  // repeats.
  keyDown(SDL_SCANCODE_A, SDLK_a);
  keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  text("A");
  poll();
  EXPECT_EQ(keys(), Keys{"A"});
  clock += 1;
  poll();
  EXPECT_EQ(keys(), Keys{});
  keyUp(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  keyUp(SDL_SCANCODE_A, SDLK_a);
  // Text with no key press before it (an input method, compose), one or several characters.
  text("x");
  text("ok");
  // The character after a key that already typed one.
  typeKey(SDL_SCANCODE_B, SDLK_b, "b");
  text("c");
  poll();
  // "ok" comes as one event but enters two keys, because the buffer holds one character per key.
  EXPECT_EQ(keys(), (Keys{"x", "o", "k", "b", "c"}));
  // Only the character right after a desktop repeat is the repeat's.
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, 0, 1);
  text("b");
  text("d");
  typeKey(SDL_SCANCODE_E, SDLK_e, "e");
  poll();
  EXPECT_EQ(keys(), (Keys{"d", "e"}));
}

TEST_F(SdlBackendTest, HeldKeyRepeatsTheCharacterItTypedEvenWhenItCameLate) {
  keyDown(SDL_SCANCODE_Q, SDLK_q);
  poll();
  clock += 0.1;
  text("q");
  poll();
  clock += 0.41;
  poll();
  EXPECT_EQ(keys(), (Keys{"q", "q"}));
  // Text that no held key typed changes nothing of the repeat.
  text("z");
  clock += 0.0918;  // one repeat later
  poll();
  EXPECT_EQ(keys(), (Keys{"z", "q"}));
}

TEST_F(SdlBackendTest, AltEnterOfEitherEnterKeyTogglesFullscreen) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
  };
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM},
      {SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT},
  };
  for (const Case& c : cases) {
    // Compared with the state just before the press, so each row works from whichever mode the
    // previous one left behind.
    bool before = backend->fullscreen();
    keyDown(c.scancode, c.sym, c.mod);
    poll();
    EXPECT_NE(backend->fullscreen(), before) << SDL_GetScancodeName(c.scancode) << " " << c.mod;
  }
  EXPECT_EQ(keys(), Keys{});
  // Without Alt, the keypad's Enter is Enter.
  bool before = backend->fullscreen();
  keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM);
  poll();
  EXPECT_EQ(backend->fullscreen(), before);
  EXPECT_EQ(keys(), Keys{"\r"});
}

TEST_F(SdlBackendTest, KeysOfThePcWithoutACharacterAreNulAndTheScanCode) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    const char* key;  // "" for nothing
  };
  const Case cases[] = {
      {SDL_SCANCODE_F1, SDLK_F1, 0, "\x3b"},
      {SDL_SCANCODE_F2, SDLK_F2, 0, "\x3c"},
      {SDL_SCANCODE_F5, SDLK_F5, 0, "\x3f"},
      {SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT, "\x58"},  // Shift+F5 has its own code, as on the PC
      {SDL_SCANCODE_F9, SDLK_F9, 0, "\x43"},
      {SDL_SCANCODE_F10, SDLK_F10, 0, "\x44"},
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, "\x47"},
      {SDL_SCANCODE_UP, SDLK_UP, 0, "H"},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, "\x49"},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, "K"},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, "M"},
      {SDL_SCANCODE_END, SDLK_END, 0, "\x4f"},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, "P"},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, "\x51"},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, "\x52"},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, "\x53"},
      // The keypad without Num Lock is the cursor block; its 5 types nothing.
      {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, "\x47"},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, 0, "\x49"},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, 0, "\x4f"},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, 0, "\x51"},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, 0, "\x52"},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, "\x53"},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 0, ""},
      // With Num Lock the keypad types digits, which come as text.
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, ""},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, ""},
  };
  for (const Case& c : cases) {
    keyDown(c.scancode, c.sym, c.mod);
    keyUp(c.scancode, c.sym);
    poll();
    Keys expected;
    if (*c.key) expected.push_back(std::string(1, '\0') + c.key);
    EXPECT_EQ(keys(), expected) << SDL_GetScancodeName(c.scancode) << " " << c.mod;
  }
}

TEST_F(SdlBackendTest, ProgramPointerStartsWhereTheDesktopPointerIs) {
  struct Case {
    std::optional<WindowPoint> desktop;
    bool aspect;
    pc::PointerReading expected;
    bool cursorShows;
  };
  const Case cases[] = {
      {std::nullopt, true, {320, 100, 0}, true},  // elsewhere: the middle, as after a reset
      {WindowPoint{100, 240}, true, {100, 100, 0}, false},
      {WindowPoint{639, 479}, true, {639, 199, 0}, false},
      {WindowPoint{0, 0}, false, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    desktopPointer = c.desktop;
    SdlSettings settings = settingsHere();
    settings.aspect = c.aspect;
    start(withDesktopPointer(settings));
    pc::PointerReading reading = backend->pointer();
    EXPECT_EQ(reading.x, c.expected.x);
    EXPECT_EQ(reading.y, c.expected.y);
    EXPECT_EQ(desktopCursorShows(), c.cursorShows) << reading.x << "," << reading.y;
  }
}

TEST_F(SdlBackendTest, DesktopCursorIsDecidedAgainAfterAResizeOrFullscreen) {
  desktopPointer = WindowPoint{100, 100};
  start(withDesktopPointer(settingsHere()));  // 640x480: over the picture
  EXPECT_FALSE(desktopCursorShows());
  // The desktop pointer stays at 100,100 and only the layout around it changes. The picture is now
  // 1440 wide behind a bar of 240, so x is held at 0, and y becomes 100 * 200 / 1080 = 18.5, cut
  // to 18.
  resizeWindow(1920, 1080);  // now in the bar left of the picture
  EXPECT_TRUE(desktopCursorShows());
  EXPECT_EQ(backend->pointer().x, 0);
  EXPECT_EQ(backend->pointer().y, 18);
  resizeWindow(640, 480);
  EXPECT_FALSE(desktopCursorShows());

  SdlSettings square = settingsHere();
  square.aspect = false;
  desktopPointer = WindowPoint{600, 150};
  start(withDesktopPointer(square));  // 640x200: the picture is all of the window
  EXPECT_FALSE(desktopCursorShows());
  keyDown(SDL_SCANCODE_F11, SDLK_F11);
  poll();
  ASSERT_TRUE(backend->fullscreen());
  int width = 0, height = 0;
  SDL_GetWindowSize(backend->window(), &width, &height);
  // The size in fullscreen is up to the driver, so the test makes sure that it is taller than the
  // 640x200 window was before it expects the cursor to show.
  ASSERT_GT(height, 200);  // bars above and below the picture
  EXPECT_TRUE(desktopCursorShows());
  // The pointer leaving the window shows the cursor wherever it was last.
  desktopPointer = std::nullopt;
  keyDown(SDL_SCANCODE_F11, SDLK_F11);
  poll();
  EXPECT_TRUE(desktopCursorShows());
}

// The usable bounds leave out the desktop's panels already; no frame is assumed before the window
// manager tells one (the dummy driver has none).
TEST_F(SdlBackendTest, FirstWindowSizeIsTheLargestMultipleThatFitsTheUsableBounds) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  for (bool aspect : {true, false}) {
    SdlSettings settings = settingsHere();
    settings.scale = 0;
    settings.aspect = aspect;
    start(settings);
    Size window;
    SDL_GetWindowSize(backend->window(), &window.w, &window.h);
    Size shape = displayShape(aspect);
    ASSERT_EQ(window.w % shape.w, 0);
    int scale = window.w / shape.w;
    EXPECT_EQ(window, (Size{shape.w * scale, shape.h * scale}));
    EXPECT_LE(window.w, usable.w);
    EXPECT_LE(window.h, usable.h);
    bool largerFits = shape.w * (scale + 1) <= usable.w && shape.h * (scale + 1) <= usable.h;
    EXPECT_FALSE(largerFits) << "aspect " << aspect;
  }
}

}  // namespace
}  // namespace tibo::platform
