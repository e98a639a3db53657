#pragma once
// The pixels a call reaches through a context, and the one way to write them.
//
// A memory context reaches its selected bitmap, which the access holds for the length of the
// call: a window that calls back into the layer and deletes the bitmap frees it only once the
// call is over. A window context reaches its window's view, and nothing once the window is
// gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/ContentTrack.h"
#include "drawing/DrawingObjects.h"
#include "drawing/PixelFormat.h"

class WindowSurface;

namespace drawing {

class SurfaceRead;

// Rows handed out for writing: pixel (x, y) of the block is first[y * pitchPixels + x].
struct WriteRows {
  std::uint32_t* first = nullptr;
  std::ptrdiff_t pitchPixels = 0;
  RECT rect{};  // where the block lies on the surface; empty when nothing is left

  bool Empty() const { return first == nullptr; }
  std::uint32_t* Row(int y) const { return first + y * pitchPixels; }
};

// Whether a write covers every pixel of the rows it asks for, whatever they held.
enum class Coverage : std::uint8_t { Partial, Whole };

// Gives a bitmap whose fill is still pending its starting pixels, all but those of skip (null
// for none), which the caller is about to overwrite.
void SettleFill(BitmapObject& bitmap, const RECT* skip = nullptr);

// The write gate: every write to a surface, bitmap or window, goes through one of these, for
// the length of one call. Rows clips, hands out the rows and records that they changed, in
// the surface's content track and, for a window, in the list its repaint gets. On a window it
// calls BeginWrite when made and EndWrite exactly once when it goes, so the window shows one
// complete frame per call.
class SurfaceWrite {
 public:
  explicit SurfaceWrite(const ContextObject& context);
  // A bitmap written directly, not through a context.
  explicit SurfaceWrite(std::shared_ptr<BitmapObject> bitmap);
  ~SurfaceWrite();
  SurfaceWrite(const SurfaceWrite&) = delete;
  SurfaceWrite& operator=(const SurfaceWrite&) = delete;

  // The surface as it may be read during the call; empty when the context reaches nothing.
  const Surface& View() const { return mView; }
  WindowSurface* Window() const { return mWindow; }
  // False once something the call did (a window's BeginRead calling back into the layer) may
  // have taken the window or its view away, or moved the bitmap's pixels to other storage;
  // nothing more may be written then.
  bool Usable() const;
  // Brings both ends of a transfer to where the views may be taken, once both accesses exist:
  // a lender among them takes its pixels back, a borrower read by its own write holds them
  // itself, and both views are taken anew. A window's BeginRead may have lent or borrowed
  // between the two accesses.
  void Settle(SurfaceRead& reading);

  // The rows of rect, clipped to the surface, now counted as changed. Empty when clipping
  // leaves nothing or the surface is no longer usable. A caller that will overwrite every
  // pixel of the rows says so, and pixels it overwrites are not prepared first.
  WriteRows Rows(const RECT& rect, Coverage coverage = Coverage::Partial);
  // Makes the whole surface hold what src holds (same size and format, src another surface).
  // Where both tracks know the two agree outside a few rectangles, only those are copied; the
  // result is the same as copying everything.
  // Tracks are used only while the layer's state allows (DrawingState::copyTracking).
  void CopyWhole(const Surface& src, const ContentTrack* srcContent);
  // Instead of copying whole (as CopyWhole would, under the same conditions), the bitmap
  // written borrows the storage of the bitmap read, where it may (BitmapLoan.h). True when
  // it did; the view is then the lender's storage.
  bool Borrow(const SurfaceRead& reading);

 private:
  void Hold(std::shared_ptr<BitmapObject> bitmap);
  void TakeView();
  // Before rect (clipped) is written: a borrower saves what it covers, or gives its loan up.
  void PrepareWrite(const RECT& rect, Coverage coverage);
  ContentTrack* Content() const;
  void Changed(const RECT& rect);
  void CopyRect(const Surface& src, const RECT& rect);

  std::shared_ptr<BitmapObject> mBitmap;
  WindowSurface* mWindow = nullptr;
  HWND mHwnd = 0;
  std::uint64_t mWindowBegins = 0;  // the window's Begin calls when this one was made
  std::uint32_t* mBits = nullptr;
  Surface mView;
  std::uint64_t mStorage = 0;  // the bitmap's storage generation the view was taken in
  std::vector<RECT> mChanged;  // windows only: for the repaint
  bool mChangedUnknown = false;
};

// What a context shows for reading, held for the length of one call. When the same call writes
// to the same window, its write view is the one to read: a window's views are valid only until
// its next call.
class SurfaceRead {
 public:
  explicit SurfaceRead(const ContextObject& context, const SurfaceWrite* writing = nullptr);

  const Surface& View() const { return mView; }
  // What is known of the pixels read; null when the context reaches nothing.
  const ContentTrack* Content() const { return mContent; }
  // The bitmap read, null for a window or nothing.
  BitmapObject* Bitmap() const { return mBitmap.get(); }
  // Takes the bitmap's view anew, after its pixels may have moved.
  void TakeView();

 private:
  std::shared_ptr<BitmapObject> mBitmap;
  Surface mView;
  const ContentTrack* mContent = nullptr;
};

}  // namespace drawing
