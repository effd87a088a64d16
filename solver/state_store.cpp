#include "solver/state_store.h"

#include <cmath>

namespace tibo::solver {

namespace {

constexpr size_t InitialSlots = size_t{1} << 16;

uint64_t mix(uint64_t x) {
  x ^= x >> 31;
  x *= 0x7fb5d329728ea185ULL;
  x ^= x >> 27;
  x *= 0x81dadef4bc2dd44dULL;
  x ^= x >> 33;
  return x;
}

}  // namespace

bool StateStore::fitsSpeedY(double gravity) {
  double impulse = std::nearbyint(-18 * gravity);
  return impulse >= -128 && impulse <= 127;
}

StateStore::StateStore()
    : keys_(InitialSlots), slots_(InitialSlots, NoParent), mask_(InitialSlots - 1) {}

uint64_t StateStore::pack(const MoveState& s) {
  return uint64_t{static_cast<uint16_t>(s.x)} | uint64_t{static_cast<uint16_t>(s.y)} << 16 |
         uint64_t{static_cast<uint16_t>(s.speedX)} << 32 |
         uint64_t{static_cast<uint8_t>(static_cast<int8_t>(s.speedY))} << 48 |
         uint64_t{s.jumpUsed & 1u} << 56 | uint64_t{s.sinceKey & 0x7Fu} << 57;
}

MoveState StateStore::unpack(uint64_t p) {
  MoveState s;
  s.x = static_cast<int16_t>(p & 0xFFFF);
  s.y = static_cast<int16_t>(p >> 16 & 0xFFFF);
  s.speedX = static_cast<int16_t>(p >> 32 & 0xFFFF);
  s.speedY = static_cast<int8_t>(p >> 48 & 0xFF);
  s.jumpUsed = static_cast<uint8_t>(p >> 56 & 1);
  s.sinceKey = static_cast<uint8_t>(p >> 57 & 0x7F);
  return s;
}

size_t StateStore::find(uint64_t packed) const {
  size_t slot = mix(packed) & mask_;
  while (slots_[slot] != NoParent && keys_[slot] != packed) slot = (slot + 1) & mask_;
  return slot;
}

void StateStore::grow() {
  std::vector<uint64_t> oldKeys = std::move(keys_);
  std::vector<uint32_t> oldSlots = std::move(slots_);
  keys_.assign(oldKeys.size() * 2, 0);
  slots_.assign(oldSlots.size() * 2, NoParent);
  mask_ = keys_.size() - 1;
  for (size_t i = 0; i < oldKeys.size(); ++i) {
    if (oldSlots[i] == NoParent) continue;
    size_t slot = find(oldKeys[i]);
    keys_[slot] = oldKeys[i];
    slots_[slot] = oldSlots[i];
  }
}

int StateStore::framesTo(const MoveState& state) const {
  const uint32_t at = slots_[find(pack(state))];
  return at == NoParent ? -1 : nodes_[at].frames;
}

bool StateStore::dominated(MoveState state, int frames, int lastGap) const {
  const int ownJump = state.jumpUsed;
  const int ownSince = state.sinceKey;
  for (int jumpUsed = ownJump; jumpUsed >= 0; --jumpUsed) {
    state.jumpUsed = static_cast<uint8_t>(jumpUsed);
    for (int since = jumpUsed == ownJump ? ownSince + 1 : ownSince; since <= lastGap; ++since) {
      state.sinceKey = static_cast<uint8_t>(since);
      const int known = framesTo(state);
      if (known >= 0 && known <= frames) return true;
    }
  }
  return false;
}

StateStore::Added StateStore::add(const MoveState& state, int frames, uint32_t parent,
                                  SolveKey key) {
  const uint64_t packed = pack(state);
  size_t slot = find(packed);
  if (slots_[slot] != NoParent && nodes_[slots_[slot]].frames <= frames) {
    return {slots_[slot], false};
  }
  const auto index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({packed, parent, static_cast<uint16_t>(frames), key});
  if (slots_[slot] == NoParent) {
    keys_[slot] = packed;
    ++used_;
  }
  slots_[slot] = index;
  if (used_ * 2 > keys_.size()) grow();
  return {index, true};
}

}  // namespace tibo::solver
