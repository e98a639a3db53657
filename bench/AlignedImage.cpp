#include "bench/AlignedImage.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

drawing::AlignedPixelPtr Allocate(int width, int height) {
  drawing::AlignedPixelPtr pixels =
      drawing::AllocateAlignedPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!pixels) throw std::bad_alloc();
  return pixels;
}

}  // namespace

AlignedImage::AlignedImage(int width, int height, QImage::Format format)
    : mPixels(Allocate(width, height)),
      mImage(reinterpret_cast<uchar*>(mPixels.get()), width, height,
             static_cast<qsizetype>(width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
             format) {}

AlignedImage::AlignedImage(const std::vector<std::uint32_t>& pixels, int width, int height,
                           QImage::Format format)
    : AlignedImage(width, height, format) {
  std::copy_n(pixels.begin(),
              std::min(pixels.size(),
                       static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
              mPixels.get());
}
