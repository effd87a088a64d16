#include "platform/click_latch.h"

namespace tibo::platform {

void ClickLatch::press(int bit) {
  held_ |= bit;
  if (!unread_) picturesSincePress_ = 0;
  unread_ |= bit;
}

void ClickLatch::release(int bit) {
  held_ &= ~bit;
}

void ClickLatch::pictureShown() {
  if (unread_ && ++picturesSincePress_ >= 2) unread_ = 0;
}

int ClickLatch::read() {
  const int buttons = held_ | unread_;
  unread_ = 0;
  return buttons;
}

}  // namespace tibo::platform
