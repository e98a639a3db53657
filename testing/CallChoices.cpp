/*
 * Turns raw bytes into call arguments. Bits eats bytes from the front of mData, Within folds them
 * into a range, and the typed choices first draw a small number to decide between edge values, raw
 * bits and ordinary ones. What a choice gives depends on the bytes taken before it, so adding or
 * dropping a draw shifts the meaning of the bytes that follow. SeededChoiceBytes makes such bytes
 * from a seed instead.
 */
#include "testing/CallChoices.h"

#include <bit>
#include <limits>
#include <random>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

constexpr int kEdgeValues[] = {0,    1,         -1,         2,       -2,        kMin,
                               kMax, kMin + 1,  kMax - 1,   1 << 16, 1000000,   -1000000,
                               1 << 30, -(1 << 30), 46341, -46341};

}  // namespace

std::uint64_t CallChoices::Bits(int count) {
  std::uint64_t value = 0;
  // Running dry ends the loop early and leaves the missing high bytes zero, so with no bytes left
  // the value is 0.
  for (int i = 0; i < count && !mData.empty(); ++i) {
    value |= std::uint64_t{mData.front()} << (8 * i);
    mData = mData.subspan(1);
  }
  return value;
}

std::int64_t CallChoices::Within(std::int64_t low, std::int64_t high) {
  const auto range = static_cast<std::uint64_t>(high - low);
  int bytes = 0;
  while (bytes < 8 && (range >> (8 * bytes)) != 0) ++bytes;
  const std::uint64_t value = Bits(bytes);
  // Byte 200 for 0 to 40 gives 200 % 41 = 36. The full 64-bit span is kept apart because range + 1
  // would wrap to 0 and be divided by.
  return low + static_cast<std::int64_t>(range == UINT64_MAX ? value : value % (range + 1));
}

std::vector<std::uint8_t> SeededChoiceBytes(unsigned seed, std::size_t count) {
  std::mt19937 engine(seed);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(engine());
  return bytes;
}

int CallChoices::Side() {
  switch (Below(8)) {
    case 0:
      return Pick(kEdgeValues);
    case 1:
      return static_cast<int>(Raw());
    case 2:
      return -static_cast<int>(Within(0, 40));
    default:
      return static_cast<int>(Within(0, 40));
  }
}

bool OutsideCostlyBand(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return true;
  // The callers' sides fit 32 bits, so the 64-bit product cannot overflow.
  const std::int64_t pixels = width * height;
  return pixels <= kCheapPixels || pixels >= kUnholdablePixels;
}

void CallChoices::HoldableSides(int& width, int& height) {
  // Now and then just past the largest bitmap the layer holds (2^28 pixels), which it must
  // refuse before allocating anything.
  static constexpr int kPastTheLargest[][2] = {
      {16385, 16384}, {16384, 16385}, {(1 << 28) + 1, 1}, {1, (1 << 28) + 1}};
  if (Below(20) == 0) {
    const auto& sides = kPastTheLargest[Below(4)];
    width = sides[0];
    height = sides[1];
    return;
  }
  width = Side();
  height = Side();
  // A 0 counts as 64 here. Sides 1000000 and 40 make 40 million pixels, inside the band, and the
  // masks turn them into 0 and 40, at most 64 by 40.
  if (!OutsideCostlyBand(width != 0 ? width : 64, height != 0 ? height : 64)) {
    width &= 63;
    height &= 63;
  }
}

int CallChoices::Position() {
  switch (Below(8)) {
    case 0:
      return Pick(kEdgeValues);
    case 1:
      return static_cast<int>(Raw());
    default:
      return static_cast<int>(Within(-48, 48));
  }
}

DWORD CallChoices::RasterOperation() {
  static constexpr DWORD kOperations[] = {SRCCOPY, SRCAND,      SRCPAINT,   NOTSRCCOPY,
                                          0,       0x00CC0021u, 0x00FF0062u};
  if (Below(10) == 0) return Raw();
  return Pick(kOperations);
}

COLORREF CallChoices::Colour() {
  static constexpr COLORREF kColours[] = {0, 0xffffffu, 0xff00ffu, 0x000001u, CLR_INVALID,
                                          0x01000000u};
  if (Chance(50)) return Pick(kColours);
  return Chance(80) ? (Raw() & 0xffffffu) : Raw();
}

UINT CallChoices::BitsPerPixel() {
  static constexpr UINT kBits[] = {1, 24, 32, 32, 24, 1, 0, 8, 16, 33};
  if (Below(20) == 0) return Raw();
  return Pick(kBits);
}

UINT CallChoices::Planes() { return Below(10) == 0 ? Raw() : 1; }

float CallChoices::Factor() {
  static constexpr float kFactors[] = {0.0f, 0.3f,  0.5f,   0.75f, 1.0f,
                                       2.0f, -1.0f, 1e-3f,  1.5f,  std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(), 1e9f, 74051160.0f};
  if (Below(5) == 0) return std::bit_cast<float>(Raw());
  return Pick(kFactors);
}
