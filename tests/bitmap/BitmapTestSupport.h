#pragma once
// Small surfaces for the helper tests: a memory context with its own bitmap, pictures written
// as text, and a guard that turns the run-time error into an exception a test can catch.

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/modApiFunc.h"
#include "testing/ThrowingRuntimeErrors.h"

// A Format_RGB32 word (0xffRRGGBB) for a colour (0x00BBGGRR).
std::uint32_t ToPixel(COLORREF color);

// Pixels in Format_RGB32 words, row after row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;

  std::uint32_t At(int x, int y) const { return words[static_cast<std::size_t>(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A picture drawn in text, one string a row, one letter a pixel: '.' black, 'W' white (all
// bits set), 'R', 'G', 'B' pure red, green and blue, 'M' magenta, 'Y' yellow, 'n' near black
// (0x000001, one bit off black), 'm' near magenta (one bit off 'M').
Pixels Picture(const std::vector<std::string>& rows);
// The same pixels back as text; a word no letter stands for becomes '?'.
std::vector<std::string> Describe(const Pixels& pixels);

// A bitmap of the test's own, freed by the destructor.
class OwnedBitmap {
 public:
  OwnedBitmap(int width, int height, int bitsPerPixel);
  explicit OwnedBitmap(const Pixels& pixels, int bitsPerPixel = 32);
  ~OwnedBitmap();
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;

  HBITMAP handle() const { return mHandle; }
  void Write(const Pixels& pixels) const;
  Pixels Read() const;

 private:
  int mWidth;
  int mHeight;
  HBITMAP mHandle;
};

// A memory context with a bitmap of its own selected. The destructor selects the displaced
// bitmap back and frees both, so the live-object count returns to where it was.
class Surface {
 public:
  explicit Surface(const Pixels& pixels, int bitsPerPixel = 32);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return mDC; }
  Pixels Read() const { return mBitmap.Read(); }

 private:
  OwnedBitmap mBitmap;
  HDC mDC;
  HGDIOBJ mOld;
};
