// Single pixels through a context.

#include "drawing/ContextAccess.h"
#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"

using namespace drawing;

namespace {

bool Inside(const Surface& surface, int x, int y) {
  return !surface.Empty() && x >= 0 && y >= 0 && x < surface.width && y < surface.height;
}

}  // namespace

COLORREF GetPixel(HDC hdc, int x, int y) {
  const ContextObject* found = Drawing().objects.Find<ContextObject>(hdc);
  if (found == nullptr) return CLR_INVALID;
  const ContextObject context = *found;
  const Surface surface = ReadView(context);
  if (!Inside(surface, x, y)) return CLR_INVALID;
  return ColorrefFromRgb32(Rgb32FromStored(*surface.At(x, y), surface.format));
}

// Returns the colour actually set: monochrome holds only black and white.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  const ContextObject* found = Drawing().objects.Find<ContextObject>(hdc);
  if (found == nullptr) return CLR_INVALID;
  const ContextObject context = *found;
  WriteAccess writing(context);
  const Surface& surface = writing.View();
  if (!Inside(surface, x, y)) return CLR_INVALID;
  writing.Wrote(RECT{x, y, x + 1, y + 1});
  const std::uint32_t stored = StoredFromRgb32(Rgb32FromColorref(color), surface.format);
  *surface.At(x, y) = stored;
  return ColorrefFromRgb32(Rgb32FromStored(stored, surface.format));
}
