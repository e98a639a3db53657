#include "drawing/AlignedPixels.h"

#include <sys/mman.h>

#include <limits>
#include <new>

namespace drawing {

void AlignedPixelFree::operator()(std::uint32_t* pixels) const noexcept {
  if (mappedBytes != 0) {
    ::munmap(pixels, mappedBytes);
    return;
  }
  ::operator delete[](pixels, std::align_val_t{kPixelAlignment});
}

// The words are implicit-lifetime objects, so the allocation itself creates them.
AlignedPixelPtr AllocateAlignedPixels(std::size_t count) noexcept {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) return nullptr;
  void* storage = ::operator new[](count * sizeof(std::uint32_t),
                                   std::align_val_t{kPixelAlignment}, std::nothrow);
  return AlignedPixelPtr(static_cast<std::uint32_t*>(storage));
}

// A page is far larger than kPixelAlignment and a power of two, so mapped storage is aligned.
AlignedPixelPtr MapAlignedPixels(std::size_t count) noexcept {
  if (count == 0 || count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) {
    return nullptr;
  }
  const std::size_t bytes = count * sizeof(std::uint32_t);
  void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (storage == MAP_FAILED) return nullptr;
  return AlignedPixelPtr(static_cast<std::uint32_t*>(storage), AlignedPixelFree{bytes});
}

}  // namespace drawing
