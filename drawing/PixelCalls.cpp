// Single pixels through a context.

#include <memory>

#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"
#include "drawing/SurfaceAccess.h"

using namespace drawing;

namespace {

bool Inside(const Surface& surface, int x, int y) {
  return !surface.Empty() && x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

}  // namespace

COLORREF GetPixel(HDC hdc, int x, int y) {
  const std::shared_ptr<ContextObject> context = Drawing().objects.Hold<ContextObject>(hdc);
  if (context == nullptr) return CLR_INVALID;
  const SurfaceRead reading(*context);
  const Surface& surface = reading.View();
  if (!Inside(surface, x, y)) return CLR_INVALID;
  return ColorrefFromRgb32(Rgb32FromStored(*surface.At(x, y), surface.format));
}

// Returns the colour actually set: monochrome holds only black and white.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  const std::shared_ptr<ContextObject> context = Drawing().objects.Hold<ContextObject>(hdc);
  if (context == nullptr) return CLR_INVALID;
  SurfaceWrite writing(*context);
  const PixelFormat format = writing.View().format;
  if (!Inside(writing.View(), x, y)) return CLR_INVALID;
  const WriteRows rows = writing.Rows(RECT{x, y, x + 1, y + 1});
  if (rows.Empty()) return CLR_INVALID;
  const std::uint32_t stored = StoredFromRgb32(Rgb32FromColorref(color), format);
  *rows.first = stored;
  return ColorrefFromRgb32(Rgb32FromStored(stored, format));
}
