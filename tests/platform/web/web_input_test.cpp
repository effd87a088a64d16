#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_keys.h"
#include "tests/platform/web/scripted_page.h"

namespace tibo::platform {
namespace {

using Kind = PageEvent::Kind;

struct KeyCase {
  const char* key;
  const char* code;
  bool ctrl, alt, meta;
  std::string typed;
  bool shift = false;
};

TEST(WebKeys, PageKeysTypeWhatThePcKeyboardTypes) {
  const std::vector<KeyCase> cases = {
      {"ArrowUp", "ArrowUp", false, false, false, pc::KeyUp},
      {"ArrowDown", "ArrowDown", false, false, false, pc::KeyDown},
      {"ArrowRight", "ArrowRight", false, false, false, pc::KeyRight},
      {"ArrowLeft", "Numpad4", false, false, false, pc::KeyLeft},  // the keypad without Num Lock
      {"Escape", "Escape", false, false, false, pc::KeyEsc},
      {"Enter", "NumpadEnter", false, false, false, pc::KeyEnter},
      {"Backspace", "Backspace", false, false, false, pc::KeyBackspace},
      {"ArrowLeft", "ArrowLeft", true, false, false, pc::KeyLeft},  // modifiers leave these alone
      {"ArrowDown", "ArrowDown", false, true, false, pc::KeyDown},
      {"Escape", "Escape", true, false, false, pc::KeyEsc},
      {"Enter", "Enter", false, true, false, pc::KeyEnter},
      {"Backspace", "Backspace", true, false, false, pc::KeyBackspace},
      {"F1", "F1", false, false, false, std::string("\0\x3B", 2)},
      {"F5", "F5", false, false, false, std::string("\0\x3F", 2)},
      {"F10", "F10", false, false, false, std::string("\0\x44", 2)},
      {"Home", "Home", false, false, false, std::string("\0\x47", 2)},
      {"PageUp", "PageUp", false, false, false, std::string("\0\x49", 2)},
      {"End", "End", true, false, false, std::string("\0\x4F", 2)},
      {"PageDown", "PageDown", false, false, false, std::string("\0\x51", 2)},
      {"Insert", "Insert", false, false, false, std::string("\0\x52", 2)},
      {"Delete", "Delete", false, false, false, std::string("\0\x53", 2)},
      {"Home", "Numpad7", false, false, false, std::string("\0\x47", 2)},
      {"PageDown", "Numpad3", false, false, false, std::string("\0\x51", 2)},
      {"Insert", "Numpad0", false, false, false, std::string("\0\x52", 2)},
      {"Delete", "NumpadDecimal", false, false, false, std::string("\0\x53", 2)},
      {"7", "Numpad7", false, false, false, "7"},  // with Num Lock
      {"a", "KeyA", false, false, false, "a"},
      {"A", "KeyA", false, false, false, "A"},
      {"4", "Numpad4", false, false, false, "4"},
      {" ", "Space", false, false, false, " "},
      {"~", "Backquote", false, false, false, "~"},
      {"@", "KeyQ", true, true, false, "@"},  // AltGr
      {"c", "KeyC", true, false, false, ""},
      {"z", "KeyZ", true, false, false, pc::KeyCtrlZ},  // undo, redo and redo in the editor
      {"y", "KeyY", true, false, false, pc::KeyCtrlY},
      // With Caps Lock on the browser names the letter in upper case without Shift, and in lower
      // case with it: only Shift makes Ctrl+Z a redo.
      {"Z", "KeyZ", true, false, false, pc::KeyCtrlZ},
      {"Z", "KeyZ", true, false, false, pc::KeyCtrlShiftZ, true},
      {"z", "KeyZ", true, false, false, pc::KeyCtrlShiftZ, true},
      {"Y", "KeyY", true, false, false, pc::KeyCtrlY},
      {"s", "KeyS", true, false, false, pc::KeyCtrlS},  // save in one key
      {"S", "KeyS", true, false, false, pc::KeyCtrlS, true},
      {"z", "KeyZ", true, false, true, ""},
      {"x", "KeyX", false, true, false, ""},
      {"v", "KeyV", false, false, true, ""},
      {"\xC3\xA9", "Digit2", false, false, false, ""},  // beyond the PC's characters
      {"F11", "F11", false, false, false, ""},
      {"Tab", "Tab", false, false, false, pc::KeyTab},
      {"Tab", "Tab", false, false, false, "", true},
      {"Shift", "ShiftLeft", false, false, false, ""},
  };
  for (const KeyCase& c : cases) {
    PageEvent event;
    event.key = c.key;
    event.code = c.code;
    event.ctrl = c.ctrl;
    event.alt = c.alt;
    event.meta = c.meta;
    event.shift = c.shift;
    EXPECT_EQ(keyOfPageKey(event), c.typed) << c.key << " " << c.code << (c.shift ? " Shift" : "");
  }
  EXPECT_TRUE(isPageModifierKey("Shift"));
  EXPECT_TRUE(isPageModifierKey("CapsLock"));
  EXPECT_FALSE(isPageModifierKey("a"));
}

class WebInput : public ::testing::Test {
 protected:
  // The backend writes into no machine of its own: the machine is built on the backend, and is
  // then handed back to it at each poll.
  WebInput() : backend(page, WebDisplay{1, false}), machine(backend) {}

  void showPicture() {
    std::vector<uint8_t> pixels(pc::GameWidth * pc::GameHeight, 0);
    backend.show(pc::Picture{pc::GameWidth, pc::GameHeight, pixels.data(), 0});
  }
  std::vector<std::string> keysAfterPoll() {
    backend.poll(machine);
    std::vector<std::string> keys;
    for (std::string key = machine.keyboard().pop(); !key.empty(); key = machine.keyboard().pop()) {
      keys.push_back(key);
    }
    return keys;
  }

  ScriptedPage page;
  WebBackend backend;
  pc::Machine machine;
};

TEST_F(WebInput, EachWheelEventIsANotchAndShiftTurnsItSideways) {
  const auto turn = [this](double dx, double dy, bool shift) {
    PageEvent event;
    event.kind = PageEvent::Kind::WheelTurned;
    event.x = dx;
    event.y = dy;
    event.shift = shift;
    page.events.push_back(event);
  };
  turn(0, 100, false);  // pixels, lines or pages: one notch each
  turn(0, 3, false);
  turn(-0.5, 0, false);
  turn(0, -1, true);
  keysAfterPoll();
  EXPECT_EQ(backend.wheel(), (pc::WheelTurn{2, -2}));
  EXPECT_EQ(backend.wheel(), (pc::WheelTurn{0, 0}));
}

TEST_F(WebInput, ThePointerFollowsThePageUpToThePicturesEdges) {
  showPicture();  // at scale 1 without aspect: page pixels are picture pixels
  page.pointer(Kind::PointerMoved, 100.5, 50.9);
  backend.poll(machine);
  pc::PointerReading reading = backend.pointer();
  EXPECT_EQ(reading.x, 100);
  EXPECT_EQ(reading.y, 50);
  EXPECT_EQ(reading.buttons, 0);
  page.pointer(Kind::PointerMoved, 900, -20);  // beyond the picture: its edge
  backend.poll(machine);
  reading = backend.pointer();
  EXPECT_EQ(reading.x, 639);
  EXPECT_EQ(reading.y, 0);
}

TEST_F(WebInput, PointerPositionsGoThroughTheLetterbox) {
  WebBackend fitted(page, WebDisplay{0, true});
  page.stage = {1000, 664};  // the 4:3 picture: 885 x 664 at x = 57
  std::vector<uint8_t> pixels(pc::GameWidth * pc::GameHeight, 0);
  fitted.show(pc::Picture{pc::GameWidth, pc::GameHeight, pixels.data(), 0});
  EXPECT_EQ(fitted.placement().place, (Rect{57, 0, 885, 664}));
  page.pointer(Kind::ButtonPressed, 20, 664 * 0.75, 2);  // in the bar on the left
  fitted.poll(machine);
  const pc::PointerReading reading = fitted.pointer();
  EXPECT_EQ(reading.x, 0);
  EXPECT_EQ(reading.y, 150);
  EXPECT_EQ(reading.buttons, 2);
}

TEST_F(WebInput, PadButtonsAreKeysThatRepeatAsOnTheDesktop) {
  // The standard layout: 12-15 the d-pad, 0 A, 1 B, 8 Back, 9 Start; 3 (Y) types nothing.
  for (int button : {12, 13, 14, 15, 0, 1, 8, 9, 3}) {
    page.pad(Kind::PadPressed, 0, button);
    page.pad(Kind::PadReleased, 0, button);
  }
  EXPECT_EQ(keysAfterPoll(),
            (std::vector<std::string>{pc::KeyUp, pc::KeyDown, pc::KeyLeft, pc::KeyRight, pc::KeyUp,
                                      pc::KeyDown, pc::KeyEsc, pc::KeyEsc}));
  page.pad(Kind::PadMoved, 1, 0, -0.9);  // the left stick of another pad, held left
  EXPECT_EQ(keysAfterPoll(), std::vector<std::string>{pc::KeyLeft});
  page.clockMs += 550;
  EXPECT_EQ(keysAfterPoll(), std::vector<std::string>{pc::KeyLeft});
  // A key of the keyboard ends the pad's repeat as any newly pressed key does, and a pad that
  // goes away lets go of what it held.
  page.pad(Kind::PadPressed, 1, 15);
  EXPECT_EQ(keysAfterPoll(), std::vector<std::string>{pc::KeyRight});
  page.pad(Kind::PadGone, 1);
  page.clockMs += 1000;
  EXPECT_TRUE(keysAfterPoll().empty());
  page.pad(Kind::PadPressed, 1, 15);  // plugged in again
  EXPECT_EQ(keysAfterPoll(), std::vector<std::string>{pc::KeyRight});
}

TEST_F(WebInput, ThePadsRightStickMovesThePointerAndItsShouldersHoldTheButtons) {
  showPicture();
  page.pointer(Kind::PointerMoved, 100.5, 50.5);
  backend.poll(machine);
  page.pad(Kind::PadMoved, 0, 3, 1);  // the right stick down
  page.pad(Kind::PadPressed, 0, 5);   // the right shoulder: the left button
  backend.poll(machine);
  page.clockMs += 100;
  backend.poll(machine);
  pc::PointerReading reading = backend.pointer();
  EXPECT_EQ(reading.x, 100);
  EXPECT_EQ(reading.y, 77);  // 640 / 2.4 rows a second at full tilt
  EXPECT_EQ(reading.buttons, 1);
  page.pad(Kind::PadMoved, 0, 3, 0);
  page.pad(Kind::PadReleased, 0, 5);
  page.pad(Kind::PadPressed, 0, 4);  // the left shoulder: the right button
  backend.poll(machine);
  EXPECT_EQ(backend.pointer().buttons, 2);
  // The pad gone: its button is let go; the mouse moved: the pointer is the mouse's again.
  page.pad(Kind::PadGone, 0);
  page.pointer(Kind::PointerMoved, 10.5, 20.5);
  backend.poll(machine);
  reading = backend.pointer();
  EXPECT_EQ(reading.x, 10);
  EXPECT_EQ(reading.y, 20);
  EXPECT_EQ(reading.buttons, 0);
  EXPECT_TRUE(keysAfterPoll().empty());
}

}  // namespace
}  // namespace tibo::platform
