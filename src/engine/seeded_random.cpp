// splitmix64: small, fast and the same on every platform.
#include "seeded_random.h"

// Steps the state, then mixes a copy that Range reduces to its bounds.
std::uint64_t SeededRandom::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  // An empty range uses up no draw and keeps the modulo from zero.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as int subtraction could overflow.
  const auto span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  return int(std::int64_t(minInclusive) + std::int64_t(Next() % span));
}
