#include "solver/state_store.h"

#include <cmath>

#include "game/physics.h"

namespace tibo::solver {

namespace {

// A power of two, as is every doubling of it, so that mask can wrap a slot number with a bitwise
// and.
constexpr size_t InitialSlots = size_t{1} << 12;
// Everything but jumpUsed and sinceKey.
constexpr uint64_t MotionBits = (uint64_t{1} << 56) - 1;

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
  double impulse = std::nearbyint(game::physics::JumpImpulse * gravity);
  return impulse >= -128 && impulse <= 127;
}

StateStore::StateStore() : shards_(Shards) {
  for (Shard& shard : shards_) {
    shard.slots.assign(InitialSlots, Slot{});
    shard.mask = InitialSlots - 1;
  }
}

uint64_t StateStore::pack(const MoveState& s) {
  // Each signed field is first cast to its own unsigned width, or the sign bits of a negative
  // value would spill into the fields above it. A speedY of -18 is held as 238, and unpack's cast
  // to int8_t makes it -18 again.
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

// The top bits of the hash choose the shard, the low bits the slot within it.
size_t StateStore::shardOfPacked(uint64_t packed) {
  // With jumpUsed and sinceKey masked out, all the variants dominated() looks up lie in one shard.
  return static_cast<size_t>(mix(packed & MotionBits) >> (64 - ShardBits));
}

size_t StateStore::shardOf(const MoveState& state) {
  return shardOfPacked(pack(state));
}

size_t StateStore::Shard::firstSlot(uint64_t packed) const {
  // The top byte is jumpUsed plus twice sinceKey: 1 and 2 start five slots after 0 and 0 of the
  // same motion.
  return (mix(packed & MotionBits) + (packed >> 56)) & mask;
}

// The probe ends because add() leaves at least half the slots empty. Entries are never taken out,
// so an empty slot proves the state unknown.
size_t StateStore::Shard::find(uint64_t packed) const {
  size_t slot = firstSlot(packed);
  while (slots[slot].node != NoParent && slots[slot].packed != packed) slot = (slot + 1) & mask;
  return slot;
}

void StateStore::Shard::grow() {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.size() * 2, Slot{});
  mask = slots.size() - 1;
  // A new mask moves the probe starts, so each entry is placed afresh.
  for (const Slot& entry : old) {
    if (entry.node != NoParent) slots[find(entry.packed)] = entry;
  }
}

void StateStore::prefetch(const MoveState& state) const {
  const uint64_t packed = pack(state);
  const Shard& shard = shards_[shardOfPacked(packed)];
  __builtin_prefetch(&shard.slots[shard.firstSlot(packed)]);
}

size_t StateStore::size() const {
  size_t total = 0;
  for (const Shard& shard : shards_) total += shard.used;
  return total;
}

int StateStore::framesTo(const MoveState& state) const {
  const uint64_t packed = pack(state);
  const Shard& shard = shards_[shardOfPacked(packed)];
  const Slot& slot = shard.slots[shard.find(packed)];
  return slot.node == NoParent ? -1 : slot.frames;
}

bool StateStore::dominated(MoveState state, int frames, int lastGap) const {
  const int ownJump = state.jumpUsed;
  const int ownSince = state.sinceKey;
  for (int jumpUsed = ownJump; jumpUsed >= 0; --jumpUsed) {
    state.jumpUsed = static_cast<uint8_t>(jumpUsed);
    // The state itself is skipped. With jumpUsed 1, sinceKey 1 and lastGap 2, the lookups are (1,
    // 2), (0, 1) and (0, 2).
    for (int since = jumpUsed == ownJump ? ownSince + 1 : ownSince; since <= lastGap; ++since) {
      state.sinceKey = static_cast<uint8_t>(since);
      const int known = framesTo(state);
      if (known >= 0 && known <= frames) return true;
    }
  }
  return false;
}

StateStore::Added StateStore::add(const MoveState& state, int frames, uint32_t parent, SolveKey key,
                                  uint16_t burden) {
  const uint64_t packed = pack(state);
  const size_t shardIndex = shardOfPacked(packed);
  Shard& shard = shards_[shardIndex];
  Slot& slot = shard.slots[shard.find(packed)];
  if (slot.node != NoParent &&
      (slot.frames < frames || (slot.frames == frames && slot.burden <= burden))) {
    return {slot.node, false};
  }
  // The low bits name the shard: position 2 in shard 5 gives 2 * 16 + 5 = 37.
  const auto index = static_cast<uint32_t>(shard.nodes.size() << ShardBits | shardIndex);
  if (slot.node == NoParent) {
    ++shard.used;
  } else {
    // The old node stays, since later nodes may name it as their parent.
    shard.nodes[slot.node >> ShardBits].superseded = true;
  }
  shard.nodes.push_back({packed, parent, static_cast<uint16_t>(frames), key, false});
  slot = {packed, index, static_cast<uint16_t>(frames), burden};
  // Growing comes last because it replaces the vector that `slot` refers into.
  if (shard.used * 2 > shard.slots.size()) shard.grow();
  return {index, true};
}

}  // namespace tibo::solver
