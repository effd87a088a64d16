#pragma once

#include <SDL.h>

#include <string>

namespace tibo::platform {

// What a key press means to the desktop rather than to the program.
enum class DesktopKey { None, ToggleFullscreen, Screenshot };
DesktopKey desktopKeyOf(const SDL_Keysym& key);

// The key string a press gives by itself: Esc, Enter, Backspace and Tab, and as a NUL and the
// scan code F1-F10 (Shift+F1-F10 with codes of their own), the arrows, Home, End, Page Up, Page
// Down, Insert and Delete (also the keypad's without Num Lock), the control codes of Ctrl+S,
// Ctrl+Y and Ctrl+Z and the code of Ctrl+Shift+Z (pc/keyboard.h). "" for the rest: their character,
// if any, comes from text input.
std::string keyOfPress(const SDL_Keysym& key);

// Shift, Ctrl, Alt, the logo keys and the lock keys type nothing and never repeat.
bool isModifierKey(const SDL_Keysym& key);

// The characters of a text input event that the PC's keyboard can type (ASCII 32..126), one key
// string each.
std::string typedCharacters(const char* utf8);

}  // namespace tibo::platform
