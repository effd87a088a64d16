#include "platform/sdl/sdl_keys.h"

#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"

namespace tibo::platform {

DesktopKey desktopKeyOf(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return DesktopKey::ToggleFullscreen;
  // Either Ctrl-free Enter key counts with left or right Alt. keyOfPress ignores Alt and answers
  // Enter for the same press, so a caller has to ask here first to keep the toggle from also
  // typing Enter.
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
    return DesktopKey::ToggleFullscreen;
  }
  if (key.sym == SDLK_F12) return DesktopKey::Screenshot;
  return DesktopKey::None;
}

namespace {

struct ExtendedKey {
  SDL_Keycode sym;
  pc::ScanCode scanCode;
};

// The function keys first, F1 to F10 in order.
constexpr ExtendedKey ExtendedKeys[] = {
    {SDLK_F1, pc::functionKey(1)},       {SDLK_F2, pc::functionKey(2)},
    {SDLK_F3, pc::functionKey(3)},       {SDLK_F4, pc::functionKey(4)},
    {SDLK_F5, pc::functionKey(5)},       {SDLK_F6, pc::functionKey(6)},
    {SDLK_F7, pc::functionKey(7)},       {SDLK_F8, pc::functionKey(8)},
    {SDLK_F9, pc::functionKey(9)},       {SDLK_F10, pc::functionKey(10)},
    {SDLK_HOME, pc::ScanCode::Home},     {SDLK_UP, pc::ScanCode::Up},
    {SDLK_PAGEUP, pc::ScanCode::PageUp}, {SDLK_LEFT, pc::ScanCode::Left},
    {SDLK_RIGHT, pc::ScanCode::Right},   {SDLK_END, pc::ScanCode::End},
    {SDLK_DOWN, pc::ScanCode::Down},     {SDLK_PAGEDOWN, pc::ScanCode::PageDown},
    {SDLK_INSERT, pc::ScanCode::Insert}, {SDLK_DELETE, pc::ScanCode::Delete},
};

// The keypad without Num Lock is the cursor block.
struct KeypadKey {
  SDL_Scancode scancode;
  pc::ScanCode scanCode;
};

constexpr KeypadKey KeypadKeys[] = {
    {SDL_SCANCODE_KP_7, pc::ScanCode::Home},   {SDL_SCANCODE_KP_8, pc::ScanCode::Up},
    {SDL_SCANCODE_KP_9, pc::ScanCode::PageUp}, {SDL_SCANCODE_KP_4, pc::ScanCode::Left},
    {SDL_SCANCODE_KP_6, pc::ScanCode::Right},  {SDL_SCANCODE_KP_1, pc::ScanCode::End},
    {SDL_SCANCODE_KP_2, pc::ScanCode::Down},   {SDL_SCANCODE_KP_3, pc::ScanCode::PageDown},
    {SDL_SCANCODE_KP_0, pc::ScanCode::Insert}, {SDL_SCANCODE_KP_PERIOD, pc::ScanCode::Delete},
};

// Ctrl+C, Ctrl+D, Ctrl+S, Ctrl+V, Ctrl+Y, Ctrl+Z and Ctrl+Shift+Z, with neither Alt nor a logo
// key held; "" for the rest.
std::string controlKeyOf(const SDL_Keysym& key) {
  if (!(key.mod & KMOD_CTRL) || (key.mod & (KMOD_ALT | KMOD_GUI))) return "";
  if (key.sym == SDLK_z) return (key.mod & KMOD_SHIFT) ? pc::KeyCtrlShiftZ : pc::KeyCtrlZ;
  if (key.sym == SDLK_s && !(key.mod & KMOD_SHIFT)) return pc::KeyCtrlS;
  if (key.sym == SDLK_y) return pc::KeyCtrlY;
  if (key.sym == SDLK_c) return pc::KeyCtrlC;
  if (key.sym == SDLK_d) return pc::KeyCtrlD;
  if (key.sym == SDLK_v) return pc::KeyCtrlV;
  return "";
}

}  // namespace

std::string keyOfPress(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return pc::KeyEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return pc::KeyEnter;
    case SDLK_BACKSPACE:
      return pc::KeyBackspace;
    case SDLK_TAB:
      return pc::KeyTab;
    default:
      break;
  }
  for (int number = 1; number <= 10; ++number) {
    // With Shift the function keys have codes of their own, as on the PC.
    if (key.sym == ExtendedKeys[number - 1].sym && (key.mod & KMOD_SHIFT)) {
      return pc::scanCodeKey(pc::shiftedFunctionKey(number));
    }
  }
  for (const ExtendedKey& extended : ExtendedKeys) {
    if (key.sym == extended.sym) return pc::scanCodeKey(extended.scanCode);
  }
  if (std::string control = controlKeyOf(key); !control.empty()) return control;
  if (!(key.mod & KMOD_NUM)) {
    for (const KeypadKey& keypad : KeypadKeys) {
      if (key.scancode == keypad.scancode) return pc::scanCodeKey(keypad.scanCode);
    }
  }
  return "";
}

bool isModifierKey(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_MODE:
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

std::string typedCharacters(const char* utf8) {
  std::string typed;
  // Bytes of multi-byte sequences are all 80h or above, so skipping those skips whole characters.
  for (const char* at = utf8; *at; ++at) {
    // "aéb" arrives as the bytes 61 C3 A9 62 (hexadecimal) and comes out as "ab". Control codes
    // and 127 are dropped too.
    auto byte = static_cast<unsigned char>(*at);
    if (byte >= 32 && byte <= 126) typed += *at;
  }
  return typed;
}

}  // namespace tibo::platform
