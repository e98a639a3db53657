#pragma once
// The values a call sequence is made of, decoded from bytes (a fuzz input, or bytes drawn
// from a seed) so that most land where the drawing layer has edges to get wrong: small sizes
// and positions, the limits of 32 bits, zero and negative values, the four raster operations
// and a few that are none. Once the bytes run out every choice is its smallest value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bitmap/modApiFunc.h"

class CallChoices {
 public:
  CallChoices(const std::uint8_t* data, std::size_t size) : mData(data, size) {}

  bool Empty() const { return mData.empty(); }
  // 0 to count - 1; count is positive.
  int Below(int count) { return static_cast<int>(Within(0, count - 1)); }
  // low to high, both included; low is not above high.
  int Between(int low, int high) { return static_cast<int>(Within(low, high)); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::uint32_t Raw() { return static_cast<std::uint32_t>(Bits(4)); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Bits(1)); }

  // A width or height for a transfer: anything a 32-bit integer holds.
  int Side();
  // A width and height for something that allocates: either small enough to be cheap, just
  // past the largest bitmap the layer holds, or too large for any machine; never the band
  // between that would only exhaust the fuzzer's memory.
  // A side of 0 stands for one up to 64 pixels long (a routine's "the source's own").
  void HoldableSides(int& width, int& height);
  int Position();
  DWORD RasterOperation();
  COLORREF Colour();
  UINT BitsPerPixel();
  UINT Planes();
  // A scale factor: ordinary ones, zero, negative, and raw bit patterns (NaN and infinities).
  float Factor();

 private:
  // low to high, from as few bytes as the span needs.
  std::int64_t Within(std::int64_t low, std::int64_t high);
  // The next count bytes as a little-endian number.
  std::uint64_t Bits(int count);
  template <class T, std::size_t N>
  T Pick(const T (&values)[N]) {
    return values[Below(static_cast<int>(N))];
  }

  std::span<const std::uint8_t> mData;
};

// count bytes drawn from seed: a call sequence of the kind a fuzz input makes, for tests.
std::vector<std::uint8_t> SeededChoiceBytes(unsigned seed, std::size_t count);

// Pixels below which a bitmap is cheap, and above which no machine can hold one.
constexpr std::int64_t kCheapPixels = std::int64_t{1} << 12;
constexpr std::int64_t kUnholdablePixels = std::int64_t{1000000} * 1000000;

// Whether a bitmap of this size is either cheap, too large for any machine, or no size at all.
bool OutsideCostlyBand(std::int64_t width, std::int64_t height);
