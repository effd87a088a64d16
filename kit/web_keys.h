#pragma once

#include <string>

#include "kit/web_page.h"

namespace tibo::kit {

// The key string a key press of the page types on the PC: arrows (also the keypad's without Num
// Lock, which the browser names as arrows), Esc, Enter, Backspace and the characters 32..126.
// "" for the rest, and for keys pressed with Ctrl, Alt or a logo key (but AltGr, which the
// browser reports as Ctrl with Alt, still types its character).
std::string keyOfPageKey(const PageEvent& event);

// Shift, Ctrl, Alt, the logo keys and the lock keys type nothing and never repeat.
bool isPageModifierKey(const std::string& key);

// A number for the physical key, so that its release can be matched with its press.
int physicalKeyOf(const std::string& code);

}  // namespace tibo::kit
