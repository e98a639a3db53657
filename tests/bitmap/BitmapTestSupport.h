#pragma once
// Small surfaces for the helper tests: a memory context with its own bitmap over pixels
// written as text (testing/PixelImage.h), and a guard that turns the run-time error into an
// exception a test can catch.

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/modApiFunc.h"
#include "testing/PixelImage.h"
#include "testing/ThrowingRuntimeErrors.h"

// A bitmap of the test's own, freed by the destructor.
class OwnedBitmap {
 public:
  OwnedBitmap(int width, int height, int bitsPerPixel);
  explicit OwnedBitmap(const Image& pixels, int bitsPerPixel = 32);
  ~OwnedBitmap();
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;

  HBITMAP handle() const { return mHandle; }
  void Write(const Image& pixels) const;
  Image Read() const;

 private:
  int mWidth;
  int mHeight;
  HBITMAP mHandle;
};

// A memory context with a bitmap of its own selected. The destructor selects the displaced
// bitmap back and frees both, so the live-object count returns to where it was.
class Surface {
 public:
  explicit Surface(const Image& pixels, int bitsPerPixel = 32);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return mDC; }
  Image Read() const { return mBitmap.Read(); }

 private:
  OwnedBitmap mBitmap;
  HDC mDC;
  HGDIOBJ mOld;
};
