#include "tests/bitmap/BitmapTestSupport.h"

#include <utility>


OwnedBitmap::OwnedBitmap(int width, int height, int bitsPerPixel)
    : mWidth(width),
      mHeight(height),
      mHandle(CreateBitmap(width, height, 1, static_cast<UINT>(bitsPerPixel), nullptr)) {}

OwnedBitmap::OwnedBitmap(const Image& pixels, int bitsPerPixel)
    : OwnedBitmap(pixels.width, pixels.height, bitsPerPixel) {
  Write(pixels);
}

OwnedBitmap::~OwnedBitmap() { DeleteObject(mHandle); }

void OwnedBitmap::Write(const Image& pixels) const {
  WriteBitmapPixels(mHandle, pixels.words.data(), pixels.width);
}

Image OwnedBitmap::Read() const {
  Image pixels;
  pixels.width = mWidth;
  pixels.height = mHeight;
  pixels.words.assign(static_cast<std::size_t>(mWidth) * mHeight, 0u);
  ReadBitmapPixels(mHandle, pixels.words.data(), mWidth);
  return pixels;
}

Surface::Surface(const Image& pixels, int bitsPerPixel)
    : mBitmap(pixels, bitsPerPixel),
      mDC(CreateCompatibleDC(0)),
      mOld(SelectObject(mDC, mBitmap.handle())) {}

Surface::~Surface() {
  SelectObject(mDC, mOld);
  DeleteDC(mDC);
}

