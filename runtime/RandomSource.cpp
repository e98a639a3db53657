#include "runtime/RandomSource.h"

#include <chrono>
#include <cstdint>

namespace {

// SplitMix64's finaliser: every input bit affects every output bit, so two states that differ
// in one bit (two reseeds a nanosecond apart) lead to unrelated draws.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::uint64_t ClockNanos() {
  const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

// A SplitMix64 sequence. Reseeding folds the clock into the running state instead of replacing
// it: the clock can read the same twice in a row (a whole star table is reset within
// microseconds), and a plain reseed would then repeat the draw and give x and y one value.
class ClockMixedRandomSource : public RandomSource {
 public:
  void ReseedFromClock() override { mState = Mix(mState ^ ClockNanos()); }

  float Next() override {
    mState += kGoldenGamma;
    // The top 24 bits fill a float's significand exactly, so the value never rounds up to 1.
    return static_cast<float>(Mix(mState) >> 40) * (1.0f / 16777216.0f);
  }

 private:
  static constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15u;
  std::uint64_t mState = kGoldenGamma;
};

}  // namespace

RandomSource& DefaultRandomSource() {
  static ClockMixedRandomSource source;
  return source;
}
