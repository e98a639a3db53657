#pragma once
// A window as the drawing layer sees it: a screen rectangle and a surface of 32-bit pixels.
// Constructing one registers it and gives it a window handle; destroying it unregisters it,
// after which its handle is stale and window contexts still open on it read and write nothing.
//
// The window carries the layer's track of its pixels (see ContentTrack.h). The track holds for
// one view: when BeginRead or BeginWrite hands out other bits or another size, or a subclass
// reports pixels changed behind the layer's back (ContentChanged), it is forgotten.

#include <cstdint>
#include <span>

#include "drawing/ContentTrack.h"
#include "drawing/DrawingLayer.h"
#include "drawing/DrawingWindow.h"

// Rows of Format_RGB32 words (0xffRRGGBB). pitchPixels >= width.
struct PixelView {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitchPixels = 0;
  bool operator==(const PixelView&) const = default;
};

class WindowSurface : public DrawingWindow {
 public:
  WindowSurface();
  ~WindowSurface() override;
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  HWND hwnd() const override { return mHwnd; }

  // The window's rectangle in screen (device) pixels; its size is the surface size.
  virtual RECT ScreenRect() const = 0;
  // Pixels as the window shows them now. Valid until the next call on this window.
  PixelView BeginRead();
  // The surface the next shown frame is written into, holding what the window shows now.
  PixelView BeginWrite();
  // Ends a write that may have changed any pixel: the window shows the complete written frame
  // once, at its next repaint.
  void EndWrite();
  // Ends a write that changed pixels only inside changed (surface pixels, inside the view), as
  // the layer has told Content(); only those need showing anew.
  void EndWrite(std::span<const RECT> changed);

  drawing::ContentTrack& Content() { return mContent; }
  // BeginRead and BeginWrite calls so far: a call that sees this change under it knows its view
  // may be gone.
  std::uint64_t BeginCount() const { return mBeginCount; }

 protected:
  virtual PixelView DoBeginRead() = 0;
  virtual PixelView DoBeginWrite() = 0;
  // changed is empty when nothing changed; wholeFrame says any pixel may have.
  virtual void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) = 0;
  // Subclasses call this whenever their pixels change other than through a write.
  void ContentChanged() { mContent.Forget(); }

 private:
  PixelView Tracked(const PixelView& view);

  HWND mHwnd = 0;
  std::uint64_t mBeginCount = 0;
  PixelView mTrackedView;
  drawing::ContentTrack mContent;
};
