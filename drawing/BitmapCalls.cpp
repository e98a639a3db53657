// Creating, describing, freeing and filling bitmaps.

#include <cstddef>
#include <cstring>
#include <memory>

#include "drawing/BitmapLoan.h"
#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"
#include "drawing/SurfaceAccess.h"

using namespace drawing;

namespace {

// Initial rows in the platform's layout: scan lines of WidthBytes(), monochrome most
// significant bit first, colour as B, G, R (and an unused fourth byte at 32 bits).
void LoadPlatformRows(const std::shared_ptr<BitmapObject>& bitmap, const std::uint8_t* bytes) {
  SurfaceWrite writing(bitmap);
  const WriteRows rows = writing.Rows(RECT{0, 0, bitmap->width, bitmap->height}, Coverage::Whole);
  const int bytesPerPixel = bitmap->bitsPerPixel / 8;
  for (int y = 0; y < bitmap->height; ++y) {
    const std::uint8_t* line = bytes + std::ptrdiff_t{y} * bitmap->WidthBytes();
    std::uint32_t* row = rows.Row(y);
    if (bitmap->bitsPerPixel == 1) {
      for (int x = 0; x < bitmap->width; ++x) row[x] = (line[x / 8] >> (7 - x % 8)) & 1u;
      continue;
    }
    for (int x = 0; x < bitmap->width; ++x) {
      const std::uint8_t* p = line + std::ptrdiff_t{x} * bytesPerPixel;
      row[x] = kOpaqueBits | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
  }
}

bool HasSupportedFormat(UINT planes, UINT bitsPerPixel) {
  return planes == 1 && (bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (!HasSupportedFormat(planes, bitsPerPixel)) return 0;
  const HBITMAP handle = CreateBitmapObject(width, height, static_cast<int>(bitsPerPixel));
  if (handle != 0 && bits != nullptr) {
    LoadPlatformRows(Drawing().objects.Hold<BitmapObject>(handle),
                     static_cast<const std::uint8_t*>(bits));
  }
  return handle;
}

// bmBits is never a pointer to rows in this layer, so the record gives no initial contents.
HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (bm == nullptr) return 0;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, nullptr);
}

// A fresh memory context holds a one-pixel monochrome bitmap, so a bitmap made compatible with
// it is monochrome too. A window context, even of a window now gone, gives colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  const ContextObject* context = Drawing().objects.Find<ContextObject>(hdc);
  if (context == nullptr) return 0;
  int bitsPerPixel = 32;
  if (context->kind == ContextKind::Memory) {
    const BitmapObject* selected = SelectedBitmap(*context);
    if (selected == nullptr) return 0;
    bitsPerPixel = selected->bitsPerPixel;
  }
  return CreateBitmapObject(width, height, bitsPerPixel);
}

int GetObjectA(HGDIOBJ object, int bufferSize, void* out) {
  const BitmapObject* bitmap = Drawing().objects.Find<BitmapObject>(object);
  if (bitmap == nullptr) return 0;
  if (out == nullptr) return sizeof(BITMAP);  // the platform's way to ask for the size
  if (bufferSize < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP record{};
  record.bmType = 0;
  record.bmWidth = bitmap->width;
  record.bmHeight = bitmap->height;
  record.bmWidthBytes = bitmap->WidthBytes();
  record.bmPlanes = 1;
  record.bmBitsPixel = static_cast<std::uint16_t>(bitmap->bitsPerPixel);
  record.bmBits = 0;
  std::memcpy(out, &record, sizeof record);
  return sizeof(BITMAP);
}

BOOL DeleteObject(HGDIOBJ object) {
  const BitmapObject* bitmap = Drawing().objects.Find<BitmapObject>(object);
  if (bitmap == nullptr || bitmap->stock || bitmap->selectedIn != 0) return 0;
  DestroyBitmapObject(object);
  return 1;
}

BOOL WriteBitmapPixels(HBITMAP bitmap, const std::uint32_t* pixels, int pitchPixels) {
  std::shared_ptr<BitmapObject> target = Drawing().objects.Hold<BitmapObject>(bitmap);
  if (target == nullptr || pixels == nullptr || pitchPixels < target->width) return 0;
  const PixelFormat format = target->Format();
  SurfaceWrite writing(target);
  const WriteRows rows = writing.Rows(RECT{0, 0, target->width, target->height}, Coverage::Whole);
  for (int y = 0; y < target->height; ++y) {
    const std::uint32_t* in = pixels + std::ptrdiff_t{y} * pitchPixels;
    std::uint32_t* row = rows.Row(y);
    for (int x = 0; x < target->width; ++x) row[x] = StoredFromRgb32(in[x], format);
  }
  return 1;
}

BOOL ReadBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int pitchPixels) {
  BitmapObject* source = Drawing().objects.Find<BitmapObject>(bitmap);
  if (source == nullptr || pixels == nullptr || pitchPixels < source->width) return 0;
  SettleLoan(*source);
  SettleFill(*source);
  const Surface view = source->View();
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* out = pixels + std::ptrdiff_t{y} * pitchPixels;
    const std::uint32_t* row = view.At(0, y);
    for (int x = 0; x < view.width; ++x) out[x] = Rgb32FromStored(row[x], view.format);
  }
  return 1;
}
