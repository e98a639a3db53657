#pragma once
// A QImage over pixel storage allocated the way the drawing layer allocates its own (64-byte
// aligned, rows packed), so the peers' copies run on the same footing as the engine's: where
// the allocator happens to put a buffer changes the C library's copy speed several times over.

#include <QImage>
#include <cstdint>
#include <vector>

#include "drawing/AlignedPixels.h"

class AlignedImage {
 public:
  // A width x height image of a 32-bit format, its pixels uninitialised. Throws
  // std::bad_alloc when the memory is not there.
  AlignedImage(int width, int height, QImage::Format format);
  // The same, holding a copy of pixels (width x height words, row after row).
  AlignedImage(const std::vector<std::uint32_t>& pixels, int width, int height,
               QImage::Format format);

  AlignedImage(const AlignedImage&) = delete;
  AlignedImage& operator=(const AlignedImage&) = delete;
  // The pixels stay where they are, so the moved image still points at them.
  AlignedImage(AlignedImage&&) noexcept = default;
  AlignedImage& operator=(AlignedImage&&) noexcept = default;

  // Never copy it into another QImage and write there: the copy would detach into storage of
  // Qt's own.
  QImage& Image() { return mImage; }
  const QImage& Image() const { return mImage; }
  std::uint32_t* Pixels() { return mPixels.get(); }
  const std::uint32_t* Pixels() const { return mPixels.get(); }

 private:
  drawing::AlignedPixelPtr mPixels;
  QImage mImage;
};
