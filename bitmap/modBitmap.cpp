#include "bitmap/modBitmap.h"

#include "platform/CheckedMath.h"

// No platform result is examined here: a failed creation gives a 0 handle, and every later
// call on a 0 handle does nothing, so the routines run through to their clean-up regardless.

namespace {

BITMAP ReadBitmapRecord(HBITMAP hBitmap) {
  BITMAP record{};
  GetObjectA(hBitmap, static_cast<int>(sizeof(BITMAP)), &record);
  return record;
}

// Scan lines rounded up to whole 16-bit words, as the platform reports device bitmaps.
std::int32_t WordAlignedWidthBytes(std::int32_t bitsPixel, std::int32_t width) {
  return CheckedMul(CheckedAdd(CheckedMul(bitsPixel, width), 15) / 16, 2);
}

// One of the four work surfaces of BltTransparent: its context, the bitmap made for it, and the
// bitmap that bitmap displaced.
struct WorkSurface {
  HDC hDC = 0;
  HBITMAP hBmp = 0;
  HGDIOBJ hOld = 0;
};

void SelectWork(WorkSurface& surface) { surface.hOld = SelectObject(surface.hDC, surface.hBmp); }

// Puts the displaced bitmap back and frees the one that comes out. A bitmap whose context could
// not be made was never selected, so nothing comes out for it; it is freed all the same.
void ReleaseWork(const WorkSurface& surface) {
  const HGDIOBJ hOut = SelectObject(surface.hDC, surface.hOld);
  DeleteObject(hOut);
  if (hOut != surface.hBmp) DeleteObject(surface.hBmp);
}

}  // namespace

BitmapSize GetBitmapSize(HBITMAP hBitmap) {
  const BITMAP record = ReadBitmapRecord(hBitmap);
  return {record.bmWidth, record.bmHeight};
}

HBITMAP StretchBitmap(HDC hDC, HBITMAP hBitmap, float ScaleX, float ScaleY) {
  const HDC hSrc = CreateCompatibleDC(hDC);
  const HDC hDst = CreateCompatibleDC(hDC);

  const BITMAP old = ReadBitmapRecord(hBitmap);
  BITMAP scaled = old;
  scaled.bmWidth = RoundToInt32(static_cast<double>(ScaleX) * old.bmWidth);
  scaled.bmHeight = RoundToInt32(static_cast<double>(ScaleY) * old.bmHeight);
  scaled.bmWidthBytes = WordAlignedWidthBytes(scaled.bmBitsPixel, scaled.bmWidth);

  // Created without initial contents: the stretch below fills every pixel.
  const HBITMAP hNew = CreateBitmapIndirect(&scaled);

  SelectObject(hSrc, hBitmap);
  SelectObject(hDst, hNew);
  StretchBlt(hDst, 0, 0, scaled.bmWidth, scaled.bmHeight, hSrc, 0, 0, old.bmWidth, old.bmHeight,
             SRCCOPY);

  // hNew stays selected in hDst; deleting the context leaves it to the caller.
  DeleteDC(hSrc);
  DeleteDC(hDst);
  return hNew;
}

void BltTransparent(HDC hdcDest, HBITMAP hBitmap, COLORREF TransColor, std::int32_t DestX,
                    std::int32_t DestY, std::int32_t Width, std::int32_t Height,
                    std::int32_t SrcX, std::int32_t SrcY, HDC hdcBack) {
  const HDC hTempDC = CreateCompatibleDC(hdcDest);
  SelectObject(hTempDC, hBitmap);

  const BITMAP source = ReadBitmapRecord(hBitmap);
  const std::int32_t w = Width != 0 ? Width : source.bmWidth;
  const std::int32_t h = Height != 0 ? Height : source.bmHeight;

  WorkSurface inv, mask, work, save;
  inv.hDC = CreateCompatibleDC(hdcDest);
  mask.hDC = CreateCompatibleDC(hdcDest);
  work.hDC = CreateCompatibleDC(hdcDest);
  save.hDC = CreateCompatibleDC(hdcDest);

  // Both masks are monochrome whatever hdcDest holds; the work surface and the saved block
  // take hdcDest's format.
  inv.hBmp = CreateBitmap(w, h, 1, 1, nullptr);
  mask.hBmp = CreateBitmap(w, h, 1, 1, nullptr);
  work.hBmp = CreateCompatibleBitmap(hdcDest, w, h);
  save.hBmp = CreateCompatibleBitmap(hdcDest, w, h);
  SelectWork(inv);
  SelectWork(mask);
  SelectWork(work);
  SelectWork(save);

  SetMapMode(hTempDC, GetMapMode(hdcDest));

  // Step 11 below blackens the source's transparent pixels in place; this copy undoes it.
  BitBlt(save.hDC, 0, 0, w, h, hTempDC, SrcX, SrcY, SRCCOPY);

  // Colour to monochrome turns pixels equal to the source context's background colour into 1,
  // so the mask is 1 exactly where the source is TransColor.
  const COLORREF previousBack = SetBkColor(hTempDC, TransColor);
  BitBlt(mask.hDC, 0, 0, w, h, hTempDC, SrcX, SrcY, SRCCOPY);
  SetBkColor(hTempDC, previousBack);

  BitBlt(inv.hDC, 0, 0, w, h, mask.hDC, 0, 0, NOTSRCCOPY);

  // Monochrome into colour maps 1 to the white background and 0 to the black text colour, so
  // ANDing with a mask keeps or blackens whole pixels.
  BitBlt(work.hDC, 0, 0, w, h, hdcBack != 0 ? hdcBack : hdcDest, DestX, DestY, SRCCOPY);
  BitBlt(work.hDC, 0, 0, w, h, mask.hDC, 0, 0, SRCAND);
  BitBlt(hTempDC, SrcX, SrcY, w, h, inv.hDC, 0, 0, SRCAND);
  BitBlt(work.hDC, 0, 0, w, h, hTempDC, SrcX, SrcY, SRCPAINT);
  BitBlt(hdcDest, DestX, DestY, w, h, work.hDC, 0, 0, SRCCOPY);

  BitBlt(hTempDC, SrcX, SrcY, w, h, save.hDC, 0, 0, SRCCOPY);

  ReleaseWork(inv);
  ReleaseWork(mask);
  ReleaseWork(work);
  ReleaseWork(save);
  // hBitmap is still selected in hTempDC; deleting the context hands it back to its owner.
  DeleteDC(work.hDC);
  DeleteDC(inv.hDC);
  DeleteDC(mask.hDC);
  DeleteDC(save.hDC);
  DeleteDC(hTempDC);
}
