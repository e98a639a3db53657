#include "bitmap/modBitmap.h"

#include "runtime/CheckedMath.h"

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

// The five memory contexts of a transparent copy: hTempDC holds the source bitmap, the others
// the inverse mask, the mask, the work surface and a saved copy of the source block.
struct TransparentWorkspace {
  HDC hTempDC = 0;
  bool sourceHeld = false;
  WorkSurface inv, mask, work, save;

  // A context whose bitmap could not be made keeps the one-pixel stock bitmap, which every
  // fresh context shares; drawing then would put that pixel back into the source in place of
  // the saved block.
  bool Ready() const {
    return sourceHeld && inv.hOld != 0 && mask.hOld != 0 && work.hOld != 0 && save.hOld != 0;
  }
};

// Where the block comes from in the source and goes to in the destination.
struct BlockPlace {
  std::int32_t DestX, DestY, w, h, SrcX, SrcY;
};

void SelectWork(WorkSurface& surface) { surface.hOld = SelectObject(surface.hDC, surface.hBmp); }

// Puts the displaced bitmap back and frees the one that comes out. A bitmap whose context could
// not be made was never selected, so nothing comes out for it; it is freed all the same.
void ReleaseWork(const WorkSurface& surface) {
  const HGDIOBJ hOut = SelectObject(surface.hDC, surface.hOld);
  DeleteObject(hOut);
  if (hOut != surface.hBmp) DeleteObject(surface.hBmp);
}

// The four contexts in the order inv, mask, work, save, then their bitmaps in the same order.
// Both masks are monochrome whatever hdcDest holds, and the work surface takes hdcDest's format.
// The saved block takes the source's format (hTempDC holds the source by now): saved in
// hdcDest's, a colour source would come back through a monochrome destination as black and
// white.
void CreateWorkSurfaces(TransparentWorkspace& ws, HDC hdcDest, std::int32_t w, std::int32_t h) {
  ws.inv.hDC = CreateCompatibleDC(hdcDest);
  ws.mask.hDC = CreateCompatibleDC(hdcDest);
  ws.work.hDC = CreateCompatibleDC(hdcDest);
  ws.save.hDC = CreateCompatibleDC(hdcDest);
  ws.inv.hBmp = CreateBitmap(w, h, 1, 1, nullptr);
  ws.mask.hBmp = CreateBitmap(w, h, 1, 1, nullptr);
  ws.work.hBmp = CreateCompatibleBitmap(hdcDest, w, h);
  ws.save.hBmp = CreateCompatibleBitmap(ws.hTempDC, w, h);
  SelectWork(ws.inv);
  SelectWork(ws.mask);
  SelectWork(ws.work);
  SelectWork(ws.save);
}

// The nine transfers. hdcBack is where the background is read from: hdcDest itself when the
// caller gave none.
void ComposeBlock(const TransparentWorkspace& ws, HDC hdcDest, HDC hdcBack, COLORREF TransColor,
                  const BlockPlace& at) {
  const auto [DestX, DestY, w, h, SrcX, SrcY] = at;
  // The source's transparent pixels are blackened in place below; this copy undoes it.
  BitBlt(ws.save.hDC, 0, 0, w, h, ws.hTempDC, SrcX, SrcY, SRCCOPY);

  // Colour to monochrome turns pixels equal to the source context's background colour into 1,
  // so the mask is 1 exactly where the source is TransColor.
  const COLORREF previousBack = SetBkColor(ws.hTempDC, TransColor);
  BitBlt(ws.mask.hDC, 0, 0, w, h, ws.hTempDC, SrcX, SrcY, SRCCOPY);
  SetBkColor(ws.hTempDC, previousBack);

  BitBlt(ws.inv.hDC, 0, 0, w, h, ws.mask.hDC, 0, 0, NOTSRCCOPY);

  // Monochrome into colour maps 1 to the white background and 0 to the black text colour, so
  // ANDing with a mask keeps or blackens whole pixels.
  BitBlt(ws.work.hDC, 0, 0, w, h, hdcBack, DestX, DestY, SRCCOPY);
  BitBlt(ws.work.hDC, 0, 0, w, h, ws.mask.hDC, 0, 0, SRCAND);
  BitBlt(ws.hTempDC, SrcX, SrcY, w, h, ws.inv.hDC, 0, 0, SRCAND);
  BitBlt(ws.work.hDC, 0, 0, w, h, ws.hTempDC, SrcX, SrcY, SRCPAINT);
  BitBlt(hdcDest, DestX, DestY, w, h, ws.work.hDC, 0, 0, SRCCOPY);

  BitBlt(ws.hTempDC, SrcX, SrcY, w, h, ws.save.hDC, 0, 0, SRCCOPY);
}

// Each work bitmap back out of its context and freed, then the contexts in the order work,
// inv, mask, save, temp. hBitmap is still selected in hTempDC; deleting the context hands it
// back to its owner.
void ReleaseWorkspace(const TransparentWorkspace& ws) {
  ReleaseWork(ws.inv);
  ReleaseWork(ws.mask);
  ReleaseWork(ws.work);
  ReleaseWork(ws.save);
  DeleteDC(ws.work.hDC);
  DeleteDC(ws.inv.hDC);
  DeleteDC(ws.mask.hDC);
  DeleteDC(ws.save.hDC);
  DeleteDC(ws.hTempDC);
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
  HBITMAP hNew = CreateBitmapIndirect(&scaled);

  const bool sourceHeld = SelectObject(hSrc, hBitmap) != 0;
  const bool targetHeld = SelectObject(hDst, hNew) != 0;
  const bool stretched = StretchBlt(hDst, 0, 0, scaled.bmWidth, scaled.bmHeight, hSrc, 0, 0,
                                    old.bmWidth, old.bmHeight, SRCCOPY) != 0;

  // hNew stays selected in hDst; deleting the context leaves it to the caller.
  DeleteDC(hSrc);
  DeleteDC(hDst);
  // A bitmap the stretch did not fill holds whatever its storage held last; handing it out
  // would report a failed copy as a made one.
  if (!(sourceHeld && targetHeld && stretched)) {
    DeleteObject(hNew);
    hNew = 0;
  }
  return hNew;
}

void BltTransparent(HDC hdcDest, HBITMAP hBitmap, COLORREF TransColor, std::int32_t DestX,
                    std::int32_t DestY, std::int32_t Width, std::int32_t Height,
                    std::int32_t SrcX, std::int32_t SrcY, HDC hdcBack) {
  TransparentWorkspace ws;
  ws.hTempDC = CreateCompatibleDC(hdcDest);
  ws.sourceHeld = SelectObject(ws.hTempDC, hBitmap) != 0;

  const BITMAP source = ReadBitmapRecord(hBitmap);
  const std::int32_t w = Width != 0 ? Width : source.bmWidth;
  const std::int32_t h = Height != 0 ? Height : source.bmHeight;

  CreateWorkSurfaces(ws, hdcDest, w, h);
  SetMapMode(ws.hTempDC, GetMapMode(hdcDest));
  if (ws.Ready()) {
    ComposeBlock(ws, hdcDest, hdcBack != 0 ? hdcBack : hdcDest, TransColor,
                 BlockPlace{DestX, DestY, w, h, SrcX, SrcY});
  }
  ReleaseWorkspace(ws);
}
