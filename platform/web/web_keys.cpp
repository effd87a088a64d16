#include "platform/web/web_keys.h"

#include <array>
#include <functional>
#include <string_view>

#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"

namespace tibo::platform {

namespace {

struct NamedKey {
  std::string_view name;
  // Held by reference, so the string has to live as long as the table.
  const std::string& key;
};

const std::array<NamedKey, 3> ControlKeys{
    {{"Escape", pc::KeyEsc}, {"Enter", pc::KeyEnter}, {"Backspace", pc::KeyBackspace}}};

// The letter of a Ctrl combination in lower case: Caps Lock turns the browser's name of it to
// upper case as Shift does, so the case says nothing about Shift.
char lowerCaseLetter(const std::string& key) {
  if (key.size() != 1) return 0;
  const char letter = key.front();
  if (letter >= 'A' && letter <= 'Z') return static_cast<char>(letter - 'A' + 'a');
  return letter;
}

struct ExtendedKey {
  std::string_view name;
  pc::ScanCode scanCode;
};

// The browser names the keypad's keys without Num Lock like those of the cursor block.
constexpr ExtendedKey ExtendedKeys[] = {
    {"F1", pc::functionKey(1)},          {"F2", pc::functionKey(2)},
    {"F3", pc::functionKey(3)},          {"F4", pc::functionKey(4)},
    {"F5", pc::functionKey(5)},          {"F6", pc::functionKey(6)},
    {"F7", pc::functionKey(7)},          {"F8", pc::functionKey(8)},
    {"F9", pc::functionKey(9)},          {"F10", pc::functionKey(10)},
    {"Home", pc::ScanCode::Home},        {"ArrowUp", pc::ScanCode::Up},
    {"PageUp", pc::ScanCode::PageUp},    {"ArrowLeft", pc::ScanCode::Left},
    {"ArrowRight", pc::ScanCode::Right}, {"End", pc::ScanCode::End},
    {"ArrowDown", pc::ScanCode::Down},   {"PageDown", pc::ScanCode::PageDown},
    {"Insert", pc::ScanCode::Insert},    {"Delete", pc::ScanCode::Delete},
};

// handleKeyDown ends the running repeat for these too, but starts none.
constexpr std::array<std::string_view, 10> ModifierKeys{
    "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock", "ScrollLock", "Fn"};

}  // namespace

std::string keyOfPageKey(const PageEvent& event) {
  for (const NamedKey& control : ControlKeys) {
    if (event.key == control.name) return control.key;
  }
  for (const ExtendedKey& extended : ExtendedKeys) {
    if (event.key == extended.name) return pc::scanCodeKey(extended.scanCode);
  }
  // Shift+Tab types a code of its own on the PC, which neither program reads.
  if (event.key == "Tab") return event.shift ? "" : pc::KeyTab;
  if (event.ctrl && !event.alt && !event.meta) {
    switch (lowerCaseLetter(event.key)) {
      case 'z':
        return event.shift ? pc::KeyCtrlShiftZ : pc::KeyCtrlZ;
      case 'y':
        return pc::KeyCtrlY;
      case 's':
        return pc::KeyCtrlS;
      default:
        break;
    }
  }
  const bool altGraph = event.ctrl && event.alt;
  if ((event.ctrl || event.alt || event.meta) && !altGraph) return "";
  if (event.key.size() == 1) {
    const auto character = static_cast<unsigned char>(event.key.front());
    if (character >= 32 && character <= 126) return event.key;
  }
  return "";
}

bool isPageModifierKey(const std::string& key) {
  for (std::string_view modifier : ModifierKeys) {
    if (key == modifier) return true;
  }
  return false;
}

int physicalKeyOf(const std::string& code) {
  // Masking to 31 bits makes the hash fit a non-negative int. The number only has to match between
  // press and release within one run, so it should not be stored.
  return static_cast<int>(std::hash<std::string>{}(code)&0x7FFFFFFF);
}

}  // namespace tibo::platform
