#include "kit/sdl_keys.h"

#include "kit/keyboard.h"

namespace tibo::kit {

DesktopKey desktopKeyOf(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return DesktopKey::ToggleFullscreen;
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
    return DesktopKey::ToggleFullscreen;
  }
  if (key.sym == SDLK_F12) return DesktopKey::Screenshot;
  return DesktopKey::None;
}

std::string keyOfPress(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_UP:
      return KeyUp;
    case SDLK_DOWN:
      return KeyDown;
    case SDLK_LEFT:
      return KeyLeft;
    case SDLK_RIGHT:
      return KeyRight;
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
  if (!(key.mod & KMOD_NUM)) {
    switch (key.scancode) {
      case SDL_SCANCODE_KP_8:
        return KeyUp;
      case SDL_SCANCODE_KP_2:
        return KeyDown;
      case SDL_SCANCODE_KP_4:
        return KeyLeft;
      case SDL_SCANCODE_KP_6:
        return KeyRight;
      default:
        break;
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
    auto byte = static_cast<unsigned char>(*at);
    if (byte >= 32 && byte <= 126) typed += *at;
  }
  return typed;
}

}  // namespace tibo::kit
