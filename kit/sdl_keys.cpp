/*
 * Translates SDL key presses and text into the key strings of the PC's keyboard buffer. The work
 * is split: keyOfPress covers keys that type no printable character, while typedCharacters filters
 * the text that goes with the others. A letter therefore gives "" in keyOfPress and arrives as
 * text instead. desktopKeyOf picks out the presses meant for the window, and nothing here keeps
 * state between calls.
 */
#include "kit/sdl_keys.h"

#include "kit/keyboard.h"

namespace tibo::kit {

// Alt with Enter is also plain KeyEnter to keyOfPress, which does not look at Alt, so a caller
// that wants the press only as a toggle has to ask here first.
DesktopKey desktopKeyOf(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return DesktopKey::ToggleFullscreen;
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
    return DesktopKey::ToggleFullscreen;
  }
  if (key.sym == SDLK_F12) return DesktopKey::Screenshot;
  return DesktopKey::None;
}

namespace {

// A key the PC types as a NUL followed by its scan code.
std::string scanCodeKey(char scanCode) {
  // The braces build a string of exactly two characters; a C string literal would end at the NUL.
  // F1 becomes 00h 3Bh.
  return std::string{'\0', scanCode};
}

struct ExtendedKey {
  SDL_Keycode sym;
  char scanCode;
};

constexpr ExtendedKey ExtendedKeys[] = {
    {SDLK_F1, 0x3B},     {SDLK_F2, 0x3C},       {SDLK_F3, 0x3D},     {SDLK_F4, 0x3E},
    {SDLK_F5, 0x3F},     {SDLK_F6, 0x40},       {SDLK_F7, 0x41},     {SDLK_F8, 0x42},
    {SDLK_F9, 0x43},     {SDLK_F10, 0x44},      {SDLK_HOME, 0x47},   {SDLK_UP, 0x48},
    {SDLK_PAGEUP, 0x49}, {SDLK_LEFT, 0x4B},     {SDLK_RIGHT, 0x4D},  {SDLK_END, 0x4F},
    {SDLK_DOWN, 0x50},   {SDLK_PAGEDOWN, 0x51}, {SDLK_INSERT, 0x52}, {SDLK_DELETE, 0x53},
};

// The keypad without Num Lock is the cursor block.
struct KeypadKey {
  SDL_Scancode scancode;
  char scanCode;
};

constexpr KeypadKey KeypadKeys[] = {
    {SDL_SCANCODE_KP_7, 0x47},      {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_4, 0x4B},      {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},      {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
};

}  // namespace

std::string keyOfPress(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return KeyEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyEnter;
    case SDLK_BACKSPACE:
      return KeyBackspace;
    default:
      break;
  }
  for (const ExtendedKey& extended : ExtendedKeys) {
    if (key.sym == extended.sym) return scanCodeKey(extended.scanCode);
  }
  // With Num Lock on, the keypad's digits are left to the typed text. Without it the physical key
  // decides: keypad 8 gives 48h, the same as the Up arrow. Keypad 5 is not in the table and gives
  // "".
  if (!(key.mod & KMOD_NUM)) {
    for (const KeypadKey& keypad : KeypadKeys) {
      if (key.scancode == keypad.scancode) return scanCodeKey(keypad.scanCode);
    }
  }
  return "";
}

// Goes by the physical key instead of its symbol, so a keyboard layout that gives Caps Lock
// another meaning does not change the answer.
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

// Needs a NUL-terminated string. Control characters and 7Fh are dropped as well, so "a", e acute,
// "b" gives "ab", and text with nothing printable in ASCII gives "".
std::string typedCharacters(const char* utf8) {
  std::string typed;
  // Bytes of multi-byte sequences are all 80h or above, so skipping those skips whole characters.
  for (const char* at = utf8; *at; ++at) {
    auto byte = static_cast<unsigned char>(*at);
    if (byte >= 32 && byte <= 126) typed += *at;
  }
  return typed;
}

}  // namespace tibo::kit
