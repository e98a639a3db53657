#pragma once
// A random source that ignores the clock: the same seed gives the same star starts on every
// run, so two runs of a benchmark time the same flights.

#include <cstdint>
#include <random>

#include "runtime/RandomSource.h"

class FixedRandomSource : public RandomSource {
 public:
  explicit FixedRandomSource(std::uint32_t seed) : mGenerator(seed) {}

  void ReseedFromClock() override {}

  // The top 24 bits of a 32-bit draw, so the value is exact in a float and never reaches 1.
  float Next() override {
    return static_cast<float>(mGenerator() >> 8) * (1.0f / 16777216.0f);
  }

 private:
  std::mt19937 mGenerator;
};
