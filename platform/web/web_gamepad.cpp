#include "platform/web/web_gamepad.h"

#include <array>

namespace tibo::platform {

PadButton padButtonOfPage(int index) {
  // The position in the list is the page's number, so the entries for 6, 7, 10 and 11 (the
  // triggers and stick presses) must stay as Other; removing them would shift Back, Start and the
  // d-pad.
  constexpr std::array<PadButton, 16> Buttons = {PadButton::A,
                                                 PadButton::B,
                                                 PadButton::X,
                                                 PadButton::Y,
                                                 PadButton::LeftShoulder,
                                                 PadButton::RightShoulder,
                                                 PadButton::Other,
                                                 PadButton::Other,
                                                 PadButton::Back,
                                                 PadButton::Start,
                                                 PadButton::Other,
                                                 PadButton::Other,
                                                 PadButton::DpadUp,
                                                 PadButton::DpadDown,
                                                 PadButton::DpadLeft,
                                                 PadButton::DpadRight};
  // Pads may report more buttons than the standard ones: 16 and above, like negative numbers,
  // become Other instead of reading outside the table.
  if (index < 0 || index >= static_cast<int>(Buttons.size())) return PadButton::Other;
  return Buttons[index];
}

PadAxis padAxisOfPage(int index) {
  constexpr std::array<PadAxis, 4> Axes = {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX,
                                           PadAxis::RightY};
  // Axis 3 is the last one known; 4 gives Other.
  if (index < 0 || index >= static_cast<int>(Axes.size())) return PadAxis::Other;
  return Axes[index];
}

}  // namespace tibo::platform
