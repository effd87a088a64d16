#pragma once

#include <string>

#include "platform/web/web_page.h"

namespace tibo::platform {

// The key string a key press of the page types on the PC: Esc, Enter, Backspace and Tab (not
// Shift+Tab), and as a NUL
// and the scan code F1-F10, the arrows, Home, End, Page Up, Page Down, Insert and Delete (also the
// keypad's without Num Lock, which the browser names like those), whatever modifier is held; the
// characters 32..126 unless Ctrl, Alt or a logo key is held (but AltGr, which the browser reports
// as Ctrl with Alt, still types its character); the control codes of Ctrl+S, Ctrl+Y and Ctrl+Z and
// the code of Ctrl+Shift+Z (pc/keyboard.h), whatever Caps Lock makes of the letter. "" for the
// rest.
std::string keyOfPageKey(const PageEvent& event);

// Shift, Ctrl, Alt, the logo keys and the lock keys type nothing and never repeat.
bool isPageModifierKey(const std::string& key);

// A number for the physical key, so that its release can be matched with its press.
int physicalKeyOf(const std::string& code);

}  // namespace tibo::platform
