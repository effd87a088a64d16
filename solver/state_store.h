#pragma once

#include <cstdint>
#include <vector>

#include "solver/frame_bound.h"
#include "solver/solver.h"

namespace tibo::solver {

// Every movement state the search has met, each once, with the fewest frames found to it and the
// state and key it came from. A state packs into 64 bits: x, y and speedX 16 each, speedY 8,
// jumpUsed 1 and the frames since the last key 7.
//
// States that differ only in jumpUsed and sinceKey start their probes in neighbouring slots, so
// that the lookups of dominated() read neighbouring memory. The states are spread over Shards
// tables by their hash: adds of states of different shards may run at once, on different threads,
// and reads may run at once when nothing is being added.
class StateStore {
 public:
  static constexpr uint32_t NoParent = UINT32_MAX;
  static constexpr int ShardBits = 4;
  static constexpr size_t Shards = size_t{1} << ShardBits;

  // speedY never goes beyond the jump impulse and the fall cap of 10; both must fit 8 bits.
  static bool fitsSpeedY(double gravity);

  struct Node {
    uint64_t packed;
    uint32_t parent;
    uint16_t frames;
    SolveKey key;
    bool superseded;  // its state was reached again, with fewer frames (or as few, less burden)
  };
  struct Added {
    uint32_t index;
    bool isNew;  // the state was not known, or is now reached with fewer frames
  };

  StateStore();
  static size_t shardOf(const MoveState& state);
  // A state already known within fewer frames, or as few with no more `burden`, is kept as it is.
  // (The jitter search's burden is a state's deviants: as fast with fewer is the better way.)
  Added add(const MoveState& state, int frames, uint32_t parent, SolveKey key, uint16_t burden = 0);
  // The fewest frames known to reach the state, or -1.
  int framesTo(const MoveState& state) const;
  // A state known within as few frames that has every future this one has: the same but able to
  // take a key sooner (a larger sinceKey), or with the jump still unused (jumpUsed only matters to
  // the up key, which the unused jump may leave untaken). sinceKey runs up to lastGap.
  bool dominated(MoveState state, int frames, int lastGap) const;
  const Node& node(uint32_t index) const {
    return shards_[index & (Shards - 1)].nodes[index >> ShardBits];
  }
  MoveState state(uint32_t index) const { return unpack(node(index).packed); }
  // Asks the processor to fetch the memory a lookup of the state, or a read of the node, will read.
  void prefetch(const MoveState& state) const;
  void prefetchNode(uint32_t index) const { __builtin_prefetch(&node(index)); }
  // False once the state of this node was reached again with fewer frames.
  bool isCurrent(uint32_t index) const { return !node(index).superseded; }
  size_t size() const;

 private:
  // One probe reads one entry: the state, its node and its frames side by side.
  struct Slot {
    uint64_t packed = 0;
    uint32_t node = NoParent;  // NoParent when empty
    uint16_t frames = 0;
    uint16_t burden = 0;
  };
  struct Shard {
    std::vector<Node> nodes;
    std::vector<Slot> slots;
    size_t used = 0;
    size_t mask = 0;

    size_t firstSlot(uint64_t packed) const;  // where its probe starts
    size_t find(uint64_t packed) const;       // the slot holding it, or the empty one it would take
    void grow();
  };
  static uint64_t pack(const MoveState& state);
  static MoveState unpack(uint64_t packed);
  static size_t shardOfPacked(uint64_t packed);

  std::vector<Shard> shards_;
};

}  // namespace tibo::solver
