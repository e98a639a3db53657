#pragma once
// The values a fuzz input chooses, decoded so that most land where the drawing layer has edges
// to get wrong: small sizes and positions, the limits of 32 bits, zero and negative values,
// the four raster operations and a few that are none.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "bitmap/modApiFunc.h"

class FuzzChoices {
 public:
  FuzzChoices(const std::uint8_t* data, std::size_t size) : mData(data, size) {}

  bool Empty() { return mData.remaining_bytes() == 0; }
  int Below(int count) { return mData.ConsumeIntegralInRange<int>(0, count - 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::uint32_t Raw() { return mData.ConsumeIntegral<std::uint32_t>(); }
  std::uint8_t Byte() { return mData.ConsumeIntegral<std::uint8_t>(); }

  // A width or height for a transfer: anything a 32-bit integer holds.
  int Side();
  // A width and height for something that allocates: either small enough to be cheap or too
  // large for any machine, never the band between that would only exhaust the fuzzer's memory.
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
  FuzzedDataProvider mData;
};

// Pixels below which a bitmap is cheap, and above which no machine can hold one.
constexpr std::int64_t kCheapPixels = std::int64_t{1} << 12;
constexpr std::int64_t kUnholdablePixels = std::int64_t{1000000} * 1000000;

// Whether a bitmap of this size is either cheap, too large for any machine, or no size at all.
bool OutsideCostlyBand(std::int64_t width, std::int64_t height);
