/*
 * Maps the browser's key events to the key strings the PC types. What a press types is decided by
 * the key's name, after shortcuts are turned away; which physical key it was is decided by its
 * code.
 */
#include "kit/web_keys.h"

#include <array>
#include <functional>
#include <string_view>

#include "kit/keyboard.h"

namespace tibo::kit {

namespace {

struct NamedKey {
  std::string_view name;
  const std::string& key;
};

const std::array<NamedKey, 7> NamedKeys{{{"ArrowUp", KeyUp},
                                         {"ArrowDown", KeyDown},
                                         {"ArrowLeft", KeyLeft},
                                         {"ArrowRight", KeyRight},
                                         {"Escape", KeyEsc},
                                         {"Enter", KeyEnter},
                                         {"Backspace", KeyBackspace}}};

constexpr std::array<std::string_view, 10> ModifierKeys{
    "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock", "NumLock", "ScrollLock", "Fn"};

}  // namespace

std::string keyOfPageKey(const PageEvent& event) {
  const bool altGraph = event.ctrl && event.alt;
  // Ctrl with C gives "", while Ctrl and Alt together with "@" go on and give "@".
  if ((event.ctrl || event.alt || event.meta) && !altGraph) return "";
  for (const NamedKey& named : NamedKeys) {
    if (event.key == named.name) return named.key;
  }
  // The size is in bytes, so this refuses longer names such as "Tab" or "F1" as well as accented
  // letters, which take two bytes in UTF-8.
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
  // Equal codes give equal numbers within one run, but the values are not fit for storing. The
  // mask keeps the result from being negative.
  return static_cast<int>(std::hash<std::string>{}(code)&0x7FFFFFFF);
}

}  // namespace tibo::kit
