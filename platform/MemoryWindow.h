#pragma once
// A window that lives only in memory: a registered WindowSurface over a plain pixel buffer.
// Tests and benchmarks use it wherever the program uses the real screen window.

#include <cstdint>

#include "platform/PixelWords.h"
#include "platform/WindowSurface.h"

class MemoryWindow : public WindowSurface {
 public:
  // A width x height window whose top-left corner is at (left, top) on the screen, black. A
  // negative size makes an empty window.
  MemoryWindow(int width, int height, int left = 0, int top = 0);

  RECT ScreenRect() const override;
  PixelView BeginRead() override;
  PixelView BeginWrite() override;
  void EndWrite() override;

  // What the window shows: pixel (x, y) is Pixels()[y * Width() + x], Format_RGB32, on 64-byte
  // aligned storage. A window too large for memory holds no pixels and reads as empty.
  const PixelWords& Pixels() const { return mPixels; }
  PixelWords& MutablePixels() { return mPixels; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Completed writes so far: each EndWrite is one frame shown.
  int WriteCount() const { return mWriteCount; }
  // Calls of BeginWrite and BeginRead so far: every BeginWrite is matched by one EndWrite.
  int BeginWriteCount() const { return mBeginWriteCount; }
  int ReadCount() const { return mReadCount; }

 private:
  PixelView View();

  int mWidth;
  int mHeight;
  int mLeft;
  int mTop;
  PixelWords mPixels;
  int mWriteCount = 0;
  int mBeginWriteCount = 0;
  int mReadCount = 0;
};
