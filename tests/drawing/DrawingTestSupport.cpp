/*
 * Builds small bitmaps with known pixels, each selected into a memory context of its own, and
 * reads them back as images that tests can compare. Surfaces records every bitmap it makes, so
 * tests pass only the context around and the destructor frees the rest. Pixels go in and out as
 * 32-bit words, whatever the bitmap's depth.
 */
#include "DrawingTestSupport.h"

#include <iomanip>
#include <ostream>
#include <stdexcept>

// GoogleTest calls this to show an image when a comparison fails, one line of hex words per row.
void PrintTo(const Image& image, std::ostream* out) {
  *out << image.width << "x" << image.height << ":";
  for (int y = 0; y < image.height; ++y) {
    *out << "\n ";
    for (int x = 0; x < image.width; ++x) {
      *out << " " << std::hex << std::setw(8) << std::setfill('0') << image.At(x, y) << std::dec;
    }
  }
}

Surfaces::~Surfaces() {
  for (const Entry& entry : mEntries) {
    // The displaced bitmap goes back first, since a selected bitmap cannot be deleted.
    SelectObject(entry.dc, entry.displaced);
    DeleteObject(entry.bitmap);
    DeleteDC(entry.dc);
  }
}

HDC Surfaces::Make(const Image& image, int bitsPerPixel) {
  const HBITMAP bitmap =
      CreateBitmap(image.width, image.height, 1, static_cast<UINT>(bitsPerPixel), nullptr);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ displaced = SelectObject(dc, bitmap);
  EXPECT_NE(bitmap, 0u);
  EXPECT_NE(dc, 0u);
  EXPECT_TRUE(WriteBitmapPixels(bitmap, image.words.data(), image.width));
  mEntries.push_back(Entry{dc, bitmap, displaced, image.width, image.height});
  return dc;
}

const Surfaces::Entry& Surfaces::Find(HDC dc) const {
  for (const Entry& entry : mEntries) {
    if (entry.dc == dc) return entry;
  }
  // A context not made by Make is a mistake in the test, so it throws instead of returning an
  // empty entry.
  throw std::logic_error("not a test surface");
}

HBITMAP Surfaces::BitmapOf(HDC dc) const { return Find(dc).bitmap; }

Image Surfaces::Read(HDC dc) const {
  const Entry& entry = Find(dc);
  Image image = Image::Filled(entry.width, entry.height, 0);
  EXPECT_TRUE(ReadBitmapPixels(entry.bitmap, image.words.data(), entry.width));
  return image;
}

Image TestCard() {
  Image card = Image::Filled(4, 4, kBlack);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Greys rise by 0x10 per pixel: (1,2) is number 9, or 0xff909090. The last would be
      // 0xfff0f0f0, but white replaces it below.
      card.At(x, y) = 0xff000000u | static_cast<std::uint32_t>(0x101010 * (y * 4 + x));
    }
  }
  card.At(3, 3) = kWhite32;
  return card;
}
