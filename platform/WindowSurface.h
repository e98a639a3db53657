#pragma once
// A window as the drawing layer sees it: a screen rectangle and a surface of 32-bit pixels.
// Constructing one registers it and gives it a window handle; destroying it unregisters it,
// after which its handle is stale and window contexts still open on it read and write nothing.

#include <cstdint>

#include "platform/DrawingTypes.h"

// Rows of Format_RGB32 words (0xffRRGGBB). pitchPixels >= width.
struct PixelView {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitchPixels = 0;
};

class WindowSurface {
 public:
  WindowSurface();
  virtual ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  HWND hwnd() const { return mHwnd; }

  // The window's rectangle in screen (device) pixels; its size is the surface size.
  virtual RECT ScreenRect() const = 0;
  // Pixels as the window shows them now. Valid until the next call on this window.
  virtual PixelView BeginRead() = 0;
  // The surface the next shown frame is written into, holding what the window shows now.
  virtual PixelView BeginWrite() = 0;
  // Ends a write: the window shows the complete written frame once, at its next repaint.
  virtual void EndWrite() = 0;

 private:
  HWND mHwnd = 0;
};
