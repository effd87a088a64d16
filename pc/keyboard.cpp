#include "pc/keyboard.h"

namespace tibo::pc {

bool Keyboard::push(const std::string& key) {
  if (count_ == Capacity) return false;
  keys_[(head_ + count_) % Capacity] = key;
  ++count_;
  return true;
}

std::string Keyboard::pop() {
  if (count_ == 0) return {};
  std::string key = std::move(keys_[head_]);
  head_ = (head_ + 1) % Capacity;
  --count_;
  return key;
}

}  // namespace tibo::pc
