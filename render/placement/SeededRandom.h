// render/placement/SeededRandom.h: the few random draws the layouts make, the same everywhere.
//
// The standard distributions and std::shuffle may draw differently from one standard library to
// the next; these helpers take the raw 64-bit words of std::mt19937_64 themselves, so a seed
// gives the same layout with any library. Header-only; the caller owns the generator.
#ifndef ORLENTA_RENDER_PLACEMENT_SEEDEDRANDOM_H
#define ORLENTA_RENDER_PLACEMENT_SEEDEDRANDOM_H

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace orl::render {

// A number in [0, bound), bound > 0 (the high word of a 64 x 64-bit product, Lemire's method
// without the rejection step: the bias is below bound / 2^64).
inline uint64_t drawBelow(std::mt19937_64& random, uint64_t bound) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(random()) * bound) >> 64);
}

// A number in [0, 1) with 53 random bits.
inline double drawUnit(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// The swap partners of a Fisher-Yates shuffle of items (fewer than 2^32) items: picks[k - 1] is
// the place that place k - 1 swaps with, for k from items down to 2. Each 64-bit word serves two
// swaps, its halves scaled as drawBelow scales the whole (bias below items / 2^32), which halves
// the cost of drawing: shuffling all pairs' terms draws as often as the descent takes steps.
inline void drawShuffle(size_t items, std::mt19937_64& random, std::vector<uint32_t>& picks) {
  picks.resize(items);
  size_t k = items;
  for (; k > 2; k -= 2) {
    const uint64_t word = random();
    picks[k - 1] = uint32_t(((word >> 32) * k) >> 32);
    picks[k - 2] = uint32_t(((word & 0xffffffffu) * (k - 1)) >> 32);
  }
  if (k == 2) picks[1] = uint32_t(drawBelow(random, 2));
}

// The swaps drawn by drawShuffle, applied to items.
template <typename TYPE>
void applyShuffle(std::vector<TYPE>& items, const std::vector<uint32_t>& picks) {
  for (size_t k = items.size(); k > 1; --k) std::swap(items[k - 1], items[picks[k - 1]]);
}

// Fisher-Yates over items (fewer than 2^32), as drawShuffle and applyShuffle do it.
template <typename TYPE>
void shuffleSeeded(std::vector<TYPE>& items, std::mt19937_64& random) {
  std::vector<uint32_t> picks;
  drawShuffle(items.size(), random, picks);
  applyShuffle(items, picks);
}

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_SEEDEDRANDOM_H
