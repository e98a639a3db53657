/*
 * Puts the layer's shared state at a known start and looks into its bitmaps, all through the one
 * state object that drawing::Drawing() gives.
 */
#include "testing/DrawingLayerState.h"

#include <cstddef>

#include "drawing/BitmapLoan.h"
#include "drawing/DrawingState.h"

void ResetDrawingLayer(DrawingLayerOptions options) {
  drawing::DrawingState& state = drawing::Drawing();
  state.pool.Clear();
  state.copyTracking = options.copyTracking;
  state.lending = options.lending;
}

BOOL PeekBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int pitchPixels) {
  const drawing::BitmapObject* source = drawing::Drawing().objects.Find<drawing::BitmapObject>(bitmap);
  // A pitch below the width would make rows overlap, so it is refused before anything is written.
  if (source == nullptr || pixels == nullptr || pitchPixels < source->width) return 0;
  drawing::ReadPixelsInPlace(*source, pixels, pitchPixels);
  const drawing::PixelFormat format = source->Format();
  // Converts in place: each word is first the stored value, then its colour, so it must be
  // converted exactly once.
  for (int y = 0; y < source->height; ++y) {
    std::uint32_t* row = pixels + std::ptrdiff_t{y} * pitchPixels;
    for (int x = 0; x < source->width; ++x) row[x] = drawing::Rgb32FromStored(row[x], format);
  }
  return 1;
}

bool BorrowsStorage(HBITMAP bitmap) {
  const drawing::BitmapObject* found = drawing::Drawing().objects.Find<drawing::BitmapObject>(bitmap);
  return found != nullptr && found->lender != nullptr;
}
