#include "drawing/AlignedPixels.h"

#include <limits>
#include <new>

namespace drawing {

void AlignedPixelFree::operator()(std::uint32_t* pixels) const noexcept {
  ::operator delete[](pixels, std::align_val_t{kPixelAlignment});
}

// The words are implicit-lifetime objects, so the allocation itself creates them.
AlignedPixelPtr AllocateAlignedPixels(std::size_t count) noexcept {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) return nullptr;
  void* storage = ::operator new[](count * sizeof(std::uint32_t),
                                   std::align_val_t{kPixelAlignment}, std::nothrow);
  return AlignedPixelPtr(static_cast<std::uint32_t*>(storage));
}

}  // namespace drawing
