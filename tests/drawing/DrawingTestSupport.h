#pragma once
// Tiny surfaces with known pixels for the drawing-layer tests, and the live-object check.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/DrawingLayer.h"
#include "testing/PixelImage.h"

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
