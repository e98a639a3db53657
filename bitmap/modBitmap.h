#pragma once
// Bitmap helpers: a bitmap's size, a scaled copy, and a transparent copy keyed on one colour.
// They hold no state; every context and bitmap they create is released before they return,
// except the bitmap StretchBitmap returns, which the caller owns.

#include <cstdint>

#include "bitmap/modApiFunc.h"

struct BitmapSize {
  std::int32_t width;
  std::int32_t height;
};

// Width and height of hBitmap; 0 and 0 for a bad handle.
BitmapSize GetBitmapSize(HBITMAP hBitmap);

// A new bitmap: hBitmap scaled by ScaleX and ScaleY (sizes rounded to nearest, ties to even),
// with the source's type, planes and bits per pixel. hDC is only the reference for the work
// contexts. A scaled size that is not finite or does not fit 32 bits, or a scan-line overflow,
// raises the Overflow run-time error.
HBITMAP StretchBitmap(HDC hDC, HBITMAP hBitmap, float ScaleX, float ScaleY);

// Copies the Width x Height block of hBitmap at (SrcX, SrcY) to (DestX, DestY) of hdcDest,
// leaving the destination unchanged wherever the source pixel equals TransColor. Width or
// Height 0 means the bitmap's own. With hdcBack not 0, the background under the block is read
// from hdcBack at (DestX, DestY) instead of from hdcDest. hBitmap holds the same pixels after.
void BltTransparent(HDC hdcDest, HBITMAP hBitmap, COLORREF TransColor, std::int32_t DestX,
                    std::int32_t DestY, std::int32_t Width, std::int32_t Height,
                    std::int32_t SrcX, std::int32_t SrcY, HDC hdcBack);
