#pragma once
// A window as the drawing layer sees it: a screen rectangle and a surface of 32-bit pixels.
// Constructing one registers it and gives it a window handle; destroying it unregisters it,
// after which its handle is stale and window contexts still open on it read and write nothing.
//
// A window may hand out more than one view over time (a display that swaps buffers hands out
// each in turn). The window carries the layer's track of the pixels of each of the last few
// views it handed out (see ContentTrack.h), keyed by bits, size and pitch, each a surface of
// its own; Content() is the track of the view handed out last. The contract with subclasses:
// a view handed out again is taken to hold exactly what it held when it was last handed out,
// or when the layer's last write to it ended, unless the subclass said otherwise before
// handing it out: ContentChanged(view, ...) for pixels of one view that changed while its
// storage stayed, ContentChanged() for anything else, storage freed or reallocated (even at
// the same address) above all. When in doubt, a subclass calls ContentChanged().

#include <array>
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
  // Views whose tracks are kept at once; a view beyond them replaces the one used longest ago.
  static constexpr std::size_t kTrackedViews = 3;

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

  // What is known of the view handed out last.
  drawing::ContentTrack& Content() { return *mContent; }
  // BeginRead and BeginWrite calls so far: a call that sees this change under it knows its view
  // may be gone.
  std::uint64_t BeginCount() const { return mBeginCount; }

 protected:
  virtual PixelView DoBeginRead() = 0;
  virtual PixelView DoBeginWrite() = 0;
  // changed is empty when nothing changed; wholeFrame says any pixel may have.
  virtual void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) = 0;
  // Any pixel of any view may have changed, or the storage behind them is gone.
  void ContentChanged();
  // The pixels of view (as handed out before) inside changed, or all of them, changed other
  // than through a write; its storage stayed where it was. Does nothing for an unknown view.
  void ContentChanged(const PixelView& view, std::span<const RECT> changed);
  void ContentChanged(const PixelView& view);

 private:
  struct TrackedView {
    PixelView view;  // no bits: the slot is free
    drawing::ContentTrack content;
    std::uint64_t lastUse = 0;
  };
  PixelView Tracked(const PixelView& view);
  TrackedView* Find(const PixelView& view);
  TrackedView& FreeSlotFor(const PixelView& view);

  HWND mHwnd = 0;
  std::uint64_t mBeginCount = 0;
  std::uint64_t mUses = 0;
  std::array<TrackedView, kTrackedViews> mViews;
  drawing::ContentTrack mNothing;  // for views that reach no pixels
  drawing::ContentTrack* mContent = &mNothing;
};
