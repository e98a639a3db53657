#pragma once
// The objects behind the drawing layer's handles.

#include <cstdint>

#include "drawing/DrawingLayer.h"
#include "drawing/PixelFormat.h"
#include "drawing/SavedBlocks.h"
#include "drawing/SurfacePool.h"

namespace drawing {

// Its storage goes back to the pool it came from when the last share in it goes.
struct BitmapObject {
  BitmapObject() = default;
  ~BitmapObject();
  BitmapObject(const BitmapObject&) = delete;
  BitmapObject& operator=(const BitmapObject&) = delete;

  int width = 0;
  int height = 0;
  int bitsPerPixel = 1;  // 1, 24 or 32; 24 and 32 are stored alike
  PixelBuffer buffer;
  SurfacePool* pool = nullptr;  // where buffer goes back to
  // The memory context this bitmap is selected in, 0 when none. The stock bitmap is shared by
  // every fresh context and so is never recorded as selected.
  HDC selectedIn = 0;
  bool stock = false;
  // A monochrome bitmap starts white and fresh colour storage black, but the fill waits until
  // the pixels are first reached: then it skips the block the first write covers, which for a
  // star's bitmaps is nearly all of it, or all.
  bool fillPending = false;
  std::uint32_t fillValue = 0;
  // A loan of storage (BitmapLoan.h). Borrowing: the bitmap whose storage holds this one's
  // pixels. Lending: who borrows, and this bitmap's own pixels the borrower's writes covered.
  BitmapObject* lender = nullptr;
  BitmapObject* borrower = nullptr;
  SavedBlocks saved;
  // Changes whenever this bitmap's pixels move to other storage: a view taken before is stale.
  std::uint64_t storageGeneration = 0;

  PixelFormat Format() const { return bitsPerPixel == 1 ? PixelFormat::Mono : PixelFormat::Colour; }
  // Bytes per scan line as the platform reports device bitmaps: rounded up to whole 16-bit
  // words. Fits 32 bits for every bitmap the layer can hold.
  std::int32_t WidthBytes() const {
    return static_cast<std::int32_t>((std::int64_t{bitsPerPixel} * width + 15) / 16 * 2);
  }
  // Where the pixels are now: a borrower's are in its lender's storage.
  std::uint32_t* Pixels() const {
    return lender != nullptr ? lender->buffer.pixels.get() : buffer.pixels.get();
  }
  Surface View() const { return Surface{Pixels(), width, height, width, Format()}; }
};

enum class ContextKind : std::uint8_t { Memory, Window };

struct ContextObject {
  ContextKind kind = ContextKind::Memory;
  HBITMAP bitmap = 0;  // memory contexts: the selected bitmap, never 0
  HWND window = 0;     // window contexts: stale once the window is gone
  COLORREF bkColor = kWhite;
  COLORREF textColor = 0;
  int mapMode = MM_TEXT;
};

}  // namespace drawing
