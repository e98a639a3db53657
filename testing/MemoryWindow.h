#pragma once
// A window that lives only in memory: a registered WindowSurface over plain pixel buffers.
// Tests and benchmarks use it wherever the program uses the real screen window.
//
// With more than one buffer it swaps them as a display's buffered window does: it shows one
// buffer at a time, each write goes to the next buffer in turn, and that buffer is shown once
// the write ends. Before handing the buffer out for writing, the window brings it up to date
// with what it shows by copying only what changed since the buffer was last written, and
// tells the layer which pixels of that buffer it changed; every other pixel of the buffer is
// what it held when the layer last had it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "drawing/WindowSurface.h"
#include "testing/PixelWords.h"

class MemoryWindow : public WindowSurface {
 public:
  // A width x height window whose top-left corner is at (left, top) on the screen, black, over
  // buffers buffers (at least one). A negative size makes an empty window.
  MemoryWindow(int width, int height, int left = 0, int top = 0, int buffers = 1);

  RECT ScreenRect() const override;

  // What the window shows: pixel (x, y) is Pixels()[y * Width() + x], Format_RGB32, on 64-byte
  // aligned storage. A window too large for memory holds no pixels and reads as empty.
  const PixelWords& Pixels() const { return mBuffers[mShown]; }
  // Each buffer as it is now, shown or not.
  std::size_t BufferCount() const { return mBuffers.size(); }
  const PixelWords& Buffer(std::size_t index) const { return mBuffers[index]; }
  // A new size; the window then holds black pixels in every buffer, as a window resized behind
  // the layer's back would hold whatever it paints anew. The storage is allocated anew.
  void Resize(int width, int height);
  // For writing the shown pixels directly. The layer then forgets what it knew of them, so
  // write before the next drawing call, and ask again for each batch of writes.
  PixelWords& MutablePixels();
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Completed writes so far: each EndWrite is one frame shown.
  int WriteCount() const { return mWriteCount; }
  // Calls of BeginWrite and BeginRead so far: every BeginWrite is matched by one EndWrite.
  int BeginWriteCount() const { return mBeginWriteCount; }
  int ReadCount() const { return mReadCount; }
  // The rectangles the last completed write said it changed; the whole window when it could
  // have changed anything, none when it changed nothing.
  const std::vector<RECT>& LastChanged() const { return mLastChanged; }
  // Runs hook inside every BeginRead, before the view is handed out, as a window that reaches
  // back into the layer would; an empty hook runs nothing.
  void OnBeginRead(std::function<void()> hook) { mOnBeginRead = std::move(hook); }

 protected:
  PixelView DoBeginRead() override;
  PixelView DoBeginWrite() override;
  void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) override;

 private:
  // Where a buffer may differ from the shown one.
  struct Behind {
    std::vector<RECT> rects;
    bool whole = false;
  };
  PixelView View(std::size_t buffer);
  void Allocate(std::size_t buffers);
  void BringUpToDate(std::size_t buffer);
  void FallBehind(std::span<const RECT> changed, bool whole);

  int mWidth;
  int mHeight;
  int mLeft;
  int mTop;
  std::vector<PixelWords> mBuffers;
  std::vector<Behind> mBehind;  // one a buffer; the shown one's is empty
  std::size_t mShown = 0;
  std::size_t mWriting = 0;
  int mWriteCount = 0;
  int mBeginWriteCount = 0;
  int mReadCount = 0;
  std::vector<RECT> mLastChanged;
  std::function<void()> mOnBeginRead;
};
