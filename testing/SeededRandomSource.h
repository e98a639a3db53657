#pragma once
// A random source with a fixed seed: the same seed gives the same star starts on every run, so
// a soak run that fails can be run again exactly and two runs of a benchmark time the same
// flights. The clock reseed is ignored for the same reason.

#include <cstdint>
#include <random>

#include "runtime/RandomSource.h"

class SeededRandomSource : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint32_t seed) : mGenerator(seed) {}

  void ReseedFromClock() override {}

  // The top 24 bits as a fraction: every value is exact in a float and below 1.
  float Next() override { return static_cast<float>(mGenerator() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 mGenerator;
};
