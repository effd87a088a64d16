#pragma once

#include <cstdint>

namespace tibo::pc {

// The 24-bit congruential generator, seeded once with 050000h.
class Random24 {
 public:
  static constexpr uint32_t Seed = 0x50000;

  float next() {
    seed_ = static_cast<uint32_t>((uint64_t{seed_} * 0xFD43FD + 0xC39EC3) & 0xFFFFFF);
    return static_cast<float>(seed_) / 16777216.0f;
  }
  uint32_t seed() const { return seed_; }

 private:
  uint32_t seed_ = Seed;
};

}  // namespace tibo::pc
