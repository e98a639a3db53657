#include "drawing/SurfaceAccess.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>

#include "drawing/BitmapLoan.h"
#include "drawing/DrawingState.h"
#include "drawing/RowOperations.h"
#include "drawing/WindowRegistry.h"
#include "drawing/WindowSurface.h"

namespace drawing {

namespace {

bool Reaches(const PixelView& view) {
  return view.bits != nullptr && view.width > 0 && view.height > 0 &&
         view.pitchPixels >= view.width;
}

Surface FromWindowView(const PixelView& view) {
  if (!Reaches(view)) return Surface{};
  return Surface{view.bits, view.width, view.height, view.pitchPixels, PixelFormat::Colour};
}

}  // namespace

void SettleFill(BitmapObject& bitmap, const RECT* skip) {
  if (!bitmap.fillPending) return;
  bitmap.fillPending = false;
  const std::uint32_t value = bitmap.fillValue;
  const int width = bitmap.width;
  for (int y = 0; y < bitmap.height; ++y) {
    std::uint32_t* row = bitmap.buffer.pixels.get() + std::ptrdiff_t{y} * width;
    if (skip != nullptr && y >= skip->top && y < skip->bottom) {
      std::fill(row, row + skip->left, value);
      std::fill(row + skip->right, row + width, value);
    } else {
      std::fill_n(row, width, value);
    }
  }
}

SurfaceWrite::SurfaceWrite(std::shared_ptr<BitmapObject> bitmap) { Hold(std::move(bitmap)); }

SurfaceWrite::SurfaceWrite(const ContextObject& context) {
  if (context.kind == ContextKind::Memory) {
    Hold(Drawing().objects.Hold<BitmapObject>(context.bitmap));
    return;
  }
  mWindow = FindWindowSurface(context.window);
  if (mWindow == nullptr) return;
  mHwnd = context.window;
  const PixelView view = mWindow->BeginWrite();
  mWindowBegins = mWindow->BeginCount();
  if (!Reaches(view)) return;
  mBits = view.bits;
  mView = FromWindowView(view);
}

void SurfaceWrite::Hold(std::shared_ptr<BitmapObject> bitmap) {
  mBitmap = std::move(bitmap);
  if (mBitmap == nullptr) return;
  SettleLoan(*mBitmap);
  TakeView();
}

void SurfaceWrite::TakeView() {
  mBits = mBitmap->Pixels();
  mView = mBitmap->View();
  mStorage = mBitmap->storageGeneration;
}

void SurfaceWrite::Settle(SurfaceRead& reading) {
  BitmapObject* src = reading.Bitmap();
  if (src != nullptr) SettleLoan(*src);
  if (mBitmap != nullptr) {
    SettleLoan(*mBitmap);
    if (mBitmap.get() == src) Reclaim(*mBitmap);
    TakeView();
  }
  reading.TakeView();
}

bool SurfaceWrite::Borrow(const SurfaceRead& reading) {
  if (!Drawing().lending || !Usable() || mBitmap == nullptr || reading.Bitmap() == nullptr) {
    return false;
  }
  if (!Lend(*reading.Bitmap(), *mBitmap)) return false;
  TakeView();
  return true;
}

void SurfaceWrite::PrepareWrite(const RECT& rect, Coverage coverage) {
  if (mBitmap == nullptr || mBitmap->lender == nullptr) return;
  const bool everything = coverage == Coverage::Whole && rect.left == 0 && rect.top == 0 &&
                          rect.right == mView.width && rect.bottom == mView.height;
  if (everything) {
    GiveBack(*mBitmap);
  } else {
    SaveBeforeWrite(*mBitmap, rect);
  }
  if (mBitmap->storageGeneration != mStorage) TakeView();
}

// A window whose changes could not all be listed forgets what was known of it and repaints
// whole. A window that went during the call has nobody left to tell.
SurfaceWrite::~SurfaceWrite() {
  if (mWindow == nullptr || FindWindowSurface(mHwnd) != mWindow) return;
  if (mChangedUnknown) {
    mWindow->EndWrite();
  } else {
    mWindow->EndWrite(mChanged);
  }
}

bool SurfaceWrite::Usable() const {
  if (mView.Empty()) return false;
  if (mBitmap != nullptr) {
    return mBitmap->storageGeneration == mStorage && mBitmap->borrower == nullptr;
  }
  if (mWindow == nullptr) return true;
  return FindWindowSurface(mHwnd) == mWindow && mWindow->BeginCount() == mWindowBegins;
}

ContentTrack* SurfaceWrite::Content() const {
  if (mBitmap != nullptr) return &mBitmap->buffer.content;
  return mWindow != nullptr ? &mWindow->Content() : nullptr;
}

void SurfaceWrite::Changed(const RECT& rect) {
  if (mWindow == nullptr || mChangedUnknown) return;
  try {
    mChanged.push_back(rect);
  } catch (const std::bad_alloc&) {
    mChangedUnknown = true;
  }
}

WriteRows SurfaceWrite::Rows(const RECT& rect, Coverage coverage) {
  if (!Usable()) return {};
  const RECT clipped{std::max(rect.left, 0), std::max(rect.top, 0),
                     std::min(rect.right, mView.width), std::min(rect.bottom, mView.height)};
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return {};
  if (mBitmap != nullptr) {
    PrepareWrite(clipped, coverage);
    SettleFill(*mBitmap, coverage == Coverage::Whole ? &clipped : nullptr);
  }
  Content()->Wrote(clipped);
  Changed(clipped);
  return WriteRows{mBits + clipped.top * mView.pitchPixels + clipped.left, mView.pitchPixels,
                   clipped};
}

void SurfaceWrite::CopyRect(const Surface& src, const RECT& rect) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, mView.width);
  const int bottom = std::min(rect.bottom, mView.height);
  if (left >= right || top >= bottom) return;
  PrepareWrite(RECT{left, top, right, bottom}, Coverage::Whole);
  const BlockRows block{mBits + top * mView.pitchPixels + left, mView.pitchPixels,
                        src.At(left, top), src.pitchPixels, right - left, bottom - top};
  TransferRows(block, RasterOp::Copy, Conversion{});
}

void SurfaceWrite::CopyWhole(const Surface& src, const ContentTrack* srcContent) {
  if (!Usable()) return;
  // Only what differs may be copied below, which needs every pixel to hold its value already;
  // pixels still waiting for their fill are all overwritten by the whole copy instead.
  const bool fillPending = mBitmap != nullptr && mBitmap->fillPending;
  if (fillPending) mBitmap->fillPending = false;
  ContentTrack* content = Content();
  ContentTrack::Differences differences;
  if (!fillPending && Drawing().copyTracking && srcContent != nullptr &&
      content->KnownDifferences(*srcContent, differences)) {
    for (const std::span<const RECT> list : {differences.mine, differences.theirs}) {
      for (const RECT& rect : list) {
        CopyRect(src, rect);
        Changed(rect);
      }
    }
    content->CopiedFrom(*srcContent);
    return;
  }
  const RECT whole{0, 0, mView.width, mView.height};
  CopyRect(src, whole);
  Changed(whole);
  if (srcContent != nullptr) {
    content->CopiedFrom(*srcContent);
  } else {
    content->Wrote(whole);
  }
}

SurfaceRead::SurfaceRead(const ContextObject& context, const SurfaceWrite* writing) {
  if (context.kind == ContextKind::Memory) {
    mBitmap = Drawing().objects.Hold<BitmapObject>(context.bitmap);
    if (mBitmap == nullptr) return;
    SettleLoan(*mBitmap);
    SettleFill(*mBitmap);
    mView = mBitmap->View();
    mContent = &mBitmap->buffer.content;
    return;
  }
  WindowSurface* window = FindWindowSurface(context.window);
  if (window == nullptr) return;
  if (writing != nullptr && writing->Window() == window) {
    mView = writing->View();
  } else {
    mView = FromWindowView(window->BeginRead());
  }
  // Asked after reading: reading may change what the window holds.
  mContent = &window->Content();
}

void SurfaceRead::TakeView() {
  if (mBitmap != nullptr) mView = mBitmap->View();
}

}  // namespace drawing
