#include "fuzz/FuzzChoices.h"

#include <bit>
#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

constexpr int kEdgeValues[] = {0,    1,         -1,         2,       -2,        kMin,
                               kMax, kMin + 1,  kMax - 1,   1 << 16, 1000000,   -1000000,
                               1 << 30, -(1 << 30), 46341, -46341};

}  // namespace

int FuzzChoices::Side() {
  switch (Below(8)) {
    case 0:
      return mData.PickValueInArray(kEdgeValues);
    case 1:
      return mData.ConsumeIntegral<int>();
    case 2:
      return -mData.ConsumeIntegralInRange<int>(0, 40);
    default:
      return mData.ConsumeIntegralInRange<int>(0, 40);
  }
}

bool OutsideCostlyBand(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return true;
  const std::int64_t pixels = width * height;
  return pixels <= kCheapPixels || pixels >= kUnholdablePixels;
}

void FuzzChoices::HoldableSides(int& width, int& height) {
  width = Side();
  height = Side();
  if (!OutsideCostlyBand(width != 0 ? width : 64, height != 0 ? height : 64)) {
    width &= 63;
    height &= 63;
  }
}

int FuzzChoices::Position() {
  switch (Below(8)) {
    case 0:
      return mData.PickValueInArray(kEdgeValues);
    case 1:
      return mData.ConsumeIntegral<int>();
    default:
      return mData.ConsumeIntegralInRange<int>(-48, 48);
  }
}

DWORD FuzzChoices::RasterOperation() {
  static constexpr DWORD kOperations[] = {SRCCOPY, SRCAND,      SRCPAINT,   NOTSRCCOPY,
                                          0,       0x00CC0021u, 0x00FF0062u};
  if (Below(10) == 0) return Raw();
  return mData.PickValueInArray(kOperations);
}

COLORREF FuzzChoices::Colour() {
  static constexpr COLORREF kColours[] = {0, 0xffffffu, 0xff00ffu, 0x000001u, CLR_INVALID,
                                          0x01000000u};
  if (Chance(50)) return mData.PickValueInArray(kColours);
  return Chance(80) ? (Raw() & 0xffffffu) : Raw();
}

UINT FuzzChoices::BitsPerPixel() {
  static constexpr UINT kBits[] = {1, 24, 32, 32, 24, 1, 0, 8, 16, 33};
  if (Below(20) == 0) return Raw();
  return mData.PickValueInArray(kBits);
}

UINT FuzzChoices::Planes() { return Below(10) == 0 ? Raw() : 1; }

float FuzzChoices::Factor() {
  static constexpr float kFactors[] = {0.0f, 0.3f,  0.5f,   0.75f, 1.0f,
                                       2.0f, -1.0f, 1e-3f,  1.5f,  std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(), 1e9f, 74051160.0f};
  if (Below(5) == 0) return std::bit_cast<float>(Raw());
  return mData.PickValueInArray(kFactors);
}
