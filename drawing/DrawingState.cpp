#include "drawing/DrawingState.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "drawing/BitmapLoan.h"
#include "drawing/SurfaceAccess.h"

namespace drawing {

namespace {

HBITMAP InsertBitmap(DrawingState& state, int width, int height, int bitsPerPixel, bool stock) {
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return 0;
  if (width <= 0 || height <= 0) return 0;
  // Checked before anything is allocated; both factors are below 2^31, so no overflow here.
  const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
  if (pixels > kMaxBitmapPixels) return 0;

  std::shared_ptr<BitmapObject> bitmap;
  try {
    bitmap = std::make_shared<BitmapObject>();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bitsPerPixel = bitsPerPixel;
  bitmap->stock = stock;
  bitmap->buffer = state.pool.Acquire(static_cast<std::size_t>(pixels), bitmap->Format());
  if (!bitmap->buffer.pixels) return 0;
  bitmap->pool = &state.pool;
  // What is known of reused pixels holds for the shape they were known in.
  ContentTrack& content = bitmap->buffer.content;
  if (content.Width() != width || content.Height() != height) {
    content = ContentTrack(width, height);
  }
  // A transparent copy may be asked for a block larger than its picture; the mask's pixels past
  // the picture are never written by it. Starting every monochrome bitmap white makes them
  // transparent, so a star never drags a dark seam over the background. Fresh colour storage
  // starts black (a bitmap created without contents may be read before it is written); reused
  // colour storage is left as it comes. The pixels count as written now; the fill itself is
  // left to the first write, which skips what it overwrites.
  const bool mono = bitmap->Format() == PixelFormat::Mono;
  if (mono || bitmap->buffer.unfilled) {
    SurfaceWrite writing(bitmap);
    writing.Rows(RECT{0, 0, width, height});
    bitmap->fillPending = true;
    bitmap->fillValue = mono ? (stock ? 0u : 1u) : kOpaqueBlack;
    bitmap->buffer.unfilled = false;  // the bitmap's pending fill stands for it now
  }
  return state.objects.Insert(std::move(bitmap));
}

}  // namespace

DrawingState::DrawingState() { stockBitmap = InsertBitmap(*this, 1, 1, 1, true); }

HBITMAP CreateBitmapObject(int width, int height, int bitsPerPixel) {
  return InsertBitmap(Drawing(), width, height, bitsPerPixel, false);
}

void DestroyBitmapObject(HBITMAP bitmap) { Drawing().objects.Remove(bitmap); }

BitmapObject::~BitmapObject() {
  SettleLoan(*this);
  // A borrower's own storage was never reached, like storage whose fill is still pending: no
  // pixel was written to it, and whoever reuses it fills it.
  buffer.unfilled = fillPending || lender != nullptr;
  GiveBack(*this);
  if (pool != nullptr) pool->Release(std::move(buffer));
}

std::shared_ptr<ContextObject> NewContext() {
  try {
    return std::make_shared<ContextObject>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BitmapObject* SelectedBitmap(const ContextObject& context) {
  return Drawing().objects.Find<BitmapObject>(context.bitmap);
}

}  // namespace drawing
