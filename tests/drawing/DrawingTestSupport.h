#pragma once
// Tiny surfaces with known pixels for the drawing-layer tests, and the live-object check.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/DrawingLayer.h"

// Format_RGB32 words (0xffRRGGBB) for test pixels.
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite32 = 0xffffffffu;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kMagenta = 0xffff00ffu;

constexpr std::uint32_t Word(COLORREF color) {
  return 0xff000000u | ((color & 0xffu) << 16) | (color & 0xff00u) | ((color >> 16) & 0xffu);
}

// Row after row; pixel (x, y) is words[y * width + x].
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;

  static Image Filled(int width, int height, std::uint32_t word);
  std::uint32_t& At(int x, int y) { return words[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const {
    return words[static_cast<std::size_t>(y) * width + x];
  }
  bool operator==(const Image&) const = default;
};
void PrintTo(const Image& image, std::ostream* out);

// Fails the test unless the live-object count is back where it was when this was made.
class LiveCountCheck {
 public:
  LiveCountCheck() : mStart(GetLiveObjectCount()) {}
  ~LiveCountCheck() { EXPECT_EQ(GetLiveObjectCount(), mStart) << "drawing objects leaked"; }
  LiveCountCheck(const LiveCountCheck&) = delete;
  LiveCountCheck& operator=(const LiveCountCheck&) = delete;
  int Start() const { return mStart; }

 private:
  int mStart;
};

// Memory contexts each holding a bitmap of the test's own; the destructor deselects and frees
// them all.
class Surfaces {
 public:
  Surfaces() = default;
  ~Surfaces();
  Surfaces(const Surfaces&) = delete;
  Surfaces& operator=(const Surfaces&) = delete;

  // A context holding a bitsPerPixel bitmap with image's pixels (monochrome: white is 1).
  HDC Make(const Image& image, int bitsPerPixel);
  HBITMAP BitmapOf(HDC dc) const;
  Image Read(HDC dc) const;

 private:
  struct Entry {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ displaced;
    int width;
    int height;
  };
  const Entry& Find(HDC dc) const;
  std::vector<Entry> mEntries;
};

// A 4x4 colour test card: every pixel distinct, with black and white in it.
Image TestCard();
