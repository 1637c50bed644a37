// The random source every host hands the game: seeded, so a seed gives the same boards on
// every machine and in every test.
#pragma once

#include <cstdint>

#include "platform/random.h"

// A small, portable generator, so a seed gives the same game on every machine.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) { Reseed(seed); }
  void Reseed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL; }
  int Range(int minInclusive, int maxExclusive) override;

 private:
  std::uint64_t Next();
  std::uint64_t state_ = 0;
};
