// What the desktop's and the browser's backends must do alike with the keyboard and the mouse:
// each is fed its own events (SDL's event queue, the page's events) through a small adapter.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/web/web_backend.h"
#include "tests/platform/web/scripted_page.h"

#ifdef TIBO_TEST_SDL
#include <stdlib.h>

#include "platform/sdl/sdl_backend.h"
#endif

namespace tibo::platform {
namespace {

using Keys = std::vector<std::string>;

enum class Key { Right, Up, Left, A, B };
enum class Button { Left, Right, Middle };

struct BackendInput {
  virtual ~BackendInput() = default;
  virtual pc::Backend& backend() = 0;
  virtual pc::Machine& machine() = 0;
  virtual void press(Key key) = 0;
  virtual void release(Key key) = 0;
  // The desktop's or browser's own repeat of a held key.
  virtual void systemRepeat(Key key) = 0;
  virtual void loseFocus() = 0;
  virtual void pressButton(Button button) = 0;
  virtual void releaseButton(Button button) = 0;
  virtual void wait(double seconds) = 0;
  // The backend's keys that type nothing (modifiers, the window's own keys): pressing the one
  // at `index` ends the repeat of the key held before. The count of them, and each press and
  // release, by index.
  virtual int silentKeys() const = 0;
  virtual void pressSilent(int index) = 0;
  virtual void releaseSilent(int index) = 0;
  virtual std::string silentName(int index) const = 0;

  void poll() { backend().poll(machine()); }
  void click(Button button) {
    pressButton(button);
    releaseButton(button);
  }
  void showPicture() {
    std::vector<uint8_t> pixels(pc::GameWidth * pc::GameHeight, 0);
    backend().show(pc::Picture{pc::GameWidth, pc::GameHeight, pixels.data(), 0});
  }
  Keys keys() {
    Keys all;
    while (!machine().keyboard().empty()) all.push_back(machine().keyboard().pop());
    return all;
  }
  Keys keysAfterPoll() {
    poll();
    return keys();
  }
};

struct PageKey {
  const char* key;
  const char* code;
};

PageKey pageKey(Key key) {
  switch (key) {
    case Key::Right:
      return {"ArrowRight", "ArrowRight"};
    case Key::Up:
      return {"ArrowUp", "ArrowUp"};
    case Key::Left:
      return {"ArrowLeft", "ArrowLeft"};
    case Key::A:
      return {"a", "KeyA"};
    case Key::B:
      return {"b", "KeyB"};
  }
  return {"", ""};
}

class WebInput : public BackendInput {
 public:
  WebInput() : backend_(page_, WebDisplay{1, false}), machine_(backend_) {}

  pc::Backend& backend() override { return backend_; }
  pc::Machine& machine() override { return machine_; }
  void press(Key key) override { page_.press(pageKey(key).key, pageKey(key).code); }
  void release(Key key) override { page_.release(pageKey(key).key, pageKey(key).code); }
  void systemRepeat(Key key) override {
    PageEvent event;
    event.key = pageKey(key).key;
    event.code = pageKey(key).code;
    event.repeat = true;
    page_.events.push_back(event);
  }
  void loseFocus() override { page_.happen(PageEvent::Kind::FocusLost); }
  void pressButton(Button button) override {
    page_.pointer(PageEvent::Kind::ButtonPressed, 10, 10, pageButton(button));
  }
  void releaseButton(Button button) override {
    page_.pointer(PageEvent::Kind::ButtonReleased, 10, 10, pageButton(button));
  }
  void wait(double seconds) override { page_.clockMs += 1000 * seconds; }
  int silentKeys() const override { return static_cast<int>(Silent.size()); }
  void pressSilent(int index) override { page_.press(Silent[index].key, Silent[index].code); }
  void releaseSilent(int index) override { page_.release(Silent[index].key, Silent[index].code); }
  std::string silentName(int index) const override { return Silent[index].code; }

 private:
  static int pageButton(Button button) {
    return button == Button::Left ? 0 : button == Button::Middle ? 1 : 2;
  }
  static constexpr std::array<PageKey, 7> Silent = {{{"Shift", "ShiftLeft"},
                                                     {"Control", "ControlLeft"},
                                                     {"Alt", "AltLeft"},
                                                     {"AltGraph", "AltRight"},
                                                     {"CapsLock", "CapsLock"},
                                                     {"NumLock", "NumLock"},
                                                     {"F11", "F11"}}};

  ScriptedPage page_;
  WebBackend backend_;
  pc::Machine machine_;
};

#ifdef TIBO_TEST_SDL
// The backend on SDL's window-less video driver, its input pushed through SDL's own event queue,
// and a clock for the key repeat that the test moves by hand.
class SdlInput : public BackendInput {
 public:
  SdlInput() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlSettings settings;
    settings.scale = 1;
    settings.screenshotDirectory = ::testing::TempDir();
    settings.keyClock = [this] { return clock_; };
    backend_ = std::make_unique<SdlBackend>(settings);
    machine_ = std::make_unique<pc::Machine>(*backend_);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~SdlInput() override {
    machine_.reset();
    backend_.reset();
  }

  pc::Backend& backend() override { return *backend_; }
  pc::Machine& machine() override { return *machine_; }
  void press(Key key) override {
    pushKey(SDL_KEYDOWN, sdlKey(key));
    if (const char* typed = character(key)) text(typed);
  }
  void release(Key key) override { pushKey(SDL_KEYUP, sdlKey(key)); }
  void systemRepeat(Key key) override {
    pushKey(SDL_KEYDOWN, sdlKey(key), 1);
    if (const char* typed = character(key)) text(typed);
  }
  void loseFocus() override {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
  }
  void pressButton(Button button) override { pushButton(SDL_MOUSEBUTTONDOWN, button); }
  void releaseButton(Button button) override { pushButton(SDL_MOUSEBUTTONUP, button); }
  void wait(double seconds) override { clock_ += seconds; }
  int silentKeys() const override { return static_cast<int>(Silent.size()); }
  void pressSilent(int index) override { pushKey(SDL_KEYDOWN, Silent[index]); }
  void releaseSilent(int index) override { pushKey(SDL_KEYUP, Silent[index]); }
  std::string silentName(int index) const override {
    return SDL_GetScancodeName(Silent[index].scancode);
  }

 private:
  struct SdlKey {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod = 0;
  };
  static SdlKey sdlKey(Key key) {
    switch (key) {
      case Key::Right:
        return {SDL_SCANCODE_RIGHT, SDLK_RIGHT};
      case Key::Up:
        return {SDL_SCANCODE_UP, SDLK_UP};
      case Key::Left:
        return {SDL_SCANCODE_LEFT, SDLK_LEFT};
      case Key::A:
        return {SDL_SCANCODE_A, SDLK_a};
      case Key::B:
        return {SDL_SCANCODE_B, SDLK_b};
    }
    return {};
  }
  // A printable key as the desktop reports it: the press, then the character it types.
  static const char* character(Key key) {
    return key == Key::A ? "a" : key == Key::B ? "b" : nullptr;
  }
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void pushKey(Uint32 type, SdlKey key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = key.scancode;
    event.key.keysym.sym = key.sym;
    event.key.keysym.mod = type == SDL_KEYDOWN ? key.mod : 0;
    push(event);
  }
  static void text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    push(event);
  }
  static void pushButton(Uint32 type, Button button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button == Button::Left     ? SDL_BUTTON_LEFT
                          : button == Button::Middle ? SDL_BUTTON_MIDDLE
                                                     : SDL_BUTTON_RIGHT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 320;
    event.button.y = 94;
    push(event);
  }
  static constexpr std::array<SdlKey, 10> Silent = {{
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL},
      {SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT},
      {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS},
      {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM},
      {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0},
      {SDL_SCANCODE_F11, SDLK_F11, 0},
      {SDL_SCANCODE_F12, SDLK_F12, 0},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
  }};

  double clock_ = 100.0;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<pc::Machine> machine_;
};
#endif

template <typename Input>
class BackendInputTest : public ::testing::Test {
 protected:
  Input input;
};

#ifdef TIBO_TEST_SDL
using Backends = ::testing::Types<WebInput, SdlInput>;
#else
using Backends = ::testing::Types<WebInput>;
#endif
TYPED_TEST_SUITE(BackendInputTest, Backends);

TYPED_TEST(BackendInputTest, AHeldKeyRepeatsAtThePcsRateAndTheSystemsRepeatIsIgnored) {
  BackendInput& in = this->input;
  in.press(Key::Right);
  EXPECT_EQ(in.keysAfterPoll(), Keys{pc::KeyRight});
  for (int i = 0; i < 5; ++i) in.systemRepeat(Key::Right);
  in.wait(0.49);
  EXPECT_EQ(in.keysAfterPoll(), Keys{});
  in.wait(0.02);  // half a second after the press
  EXPECT_EQ(in.keysAfterPoll(), Keys{pc::KeyRight});
  // Then 10.9 a second: the next at 0.5917 s, then 0.6835 s and 0.7752 s.
  in.wait(0.08);
  EXPECT_EQ(in.keysAfterPoll(), Keys{});
  in.wait(0.005);
  EXPECT_EQ(in.keysAfterPoll(), Keys{pc::KeyRight});
  in.wait(0.185);  // a poll late: both repeats it missed
  EXPECT_EQ(in.keysAfterPoll(), (Keys{pc::KeyRight, pc::KeyRight}));
  in.release(Key::Right);
  in.poll();
  in.wait(2);
  EXPECT_EQ(in.keysAfterPoll(), Keys{});

  // A printable key repeats its character; the system's repeats of it type nothing.
  in.press(Key::A);
  in.systemRepeat(Key::A);
  in.systemRepeat(Key::A);
  EXPECT_EQ(in.keysAfterPoll(), Keys{"a"});
  in.wait(0.51);
  EXPECT_EQ(in.keysAfterPoll(), Keys{"a"});
}

TYPED_TEST(BackendInputTest, OnlyTheLastKeyPressedRepeatsUntilItsReleaseOrTheFocusGoes) {
  BackendInput& in = this->input;
  in.press(Key::Left);
  in.poll();
  in.wait(0.3);
  in.press(Key::A);
  in.press(Key::B);
  in.release(Key::A);  // an earlier key: the repeat of "b" goes on
  in.poll();
  in.wait(0.51);
  EXPECT_EQ(in.keysAfterPoll(), (Keys{pc::KeyLeft, "a", "b", "b"}));
  in.release(Key::B);  // the last key: no repeat though Left is still held
  in.poll();
  in.wait(1);
  EXPECT_EQ(in.keysAfterPoll(), Keys{});

  in.press(Key::Up);
  in.poll();
  in.loseFocus();
  in.poll();
  in.wait(1);
  EXPECT_EQ(in.keysAfterPoll(), Keys{pc::KeyUp});
}

TYPED_TEST(BackendInputTest, AKeyThatTypesNothingEndsTheRepeatForGood) {
  BackendInput& in = this->input;
  for (int i = 0; i < in.silentKeys(); ++i) {
    in.press(Key::A);
    in.press(Key::Right);
    in.poll();
    in.wait(0.3);
    in.pressSilent(i);
    in.poll();
    in.wait(2);
    in.poll();
    // Letting the key go again brings back no repeat.
    in.releaseSilent(i);
    in.poll();
    in.wait(2);
    EXPECT_EQ(in.keysAfterPoll(), (Keys{"a", pc::KeyRight})) << in.silentName(i);
    in.release(Key::Right);
    in.release(Key::A);
    in.poll();
  }
}

TYPED_TEST(BackendInputTest, TheTypeAheadBufferKeepsFifteenKeys) {
  BackendInput& in = this->input;
  for (int i = 0; i < 10; ++i) {
    in.press(Key::A);
    in.release(Key::A);
    in.press(Key::B);
    in.release(Key::B);
  }
  const Keys keys = in.keysAfterPoll();
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front(), "a");
  EXPECT_EQ(keys.back(), "a");  // the fifteenth of twenty
}

TYPED_TEST(BackendInputTest, ThePointerStartsInTheMiddleWithNoButtonDown) {
  const pc::PointerReading reading = this->input.backend().pointer();
  EXPECT_EQ(reading.x, 320);
  EXPECT_EQ(reading.y, 100);
  EXPECT_EQ(reading.buttons, 0);
  EXPECT_TRUE(this->input.backend().hasMouse());
}

TYPED_TEST(BackendInputTest, AClickShorterThanAFrameIsReadOnceThenForgotten) {
  BackendInput& in = this->input;
  in.showPicture();
  in.click(Button::Left);
  in.click(Button::Middle);
  in.poll();
  EXPECT_EQ(in.backend().pointer().buttons, 1 | 4);
  EXPECT_EQ(in.backend().pointer().buttons, 0);
  in.click(Button::Left);
  in.poll();
  in.poll();  // the mouse driver polls again before it reads
  EXPECT_EQ(in.backend().pointer().buttons, 1);

  // A click nobody reads is still there one picture later, gone by the second.
  in.click(Button::Right);
  in.poll();
  in.showPicture();
  EXPECT_EQ(in.backend().pointer().buttons, 2);
  in.click(Button::Right);
  in.poll();
  in.showPicture();
  in.showPicture();
  EXPECT_EQ(in.backend().pointer().buttons, 0);

  // A held button stays held; losing the focus lets it go.
  in.pressButton(Button::Left);
  in.poll();
  in.showPicture();
  in.showPicture();
  EXPECT_EQ(in.backend().pointer().buttons, 1);
  in.loseFocus();
  in.poll();
  EXPECT_EQ(in.backend().pointer().buttons, 0);
}

}  // namespace
}  // namespace tibo::platform
