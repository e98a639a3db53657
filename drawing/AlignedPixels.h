#pragma once
// Pixel storage on 64-byte boundaries. Rows at the same x in two surfaces are then a whole
// number of cache lines apart, which keeps the C library's block copies on their fast path
// (some processors copy several times slower when the destination sits a few bytes past the
// source modulo 64), and it makes timings repeat from build to build instead of depending on
// where the allocator happened to place each surface.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace drawing {

constexpr std::size_t kPixelAlignment = 64;

// Frees storage from either allocation below; mappedBytes is non-zero for mapped storage.
struct AlignedPixelFree {
  std::size_t mappedBytes = 0;
  void operator()(std::uint32_t* pixels) const noexcept;
};
using AlignedPixelPtr = std::unique_ptr<std::uint32_t[], AlignedPixelFree>;

// Storage for count 32-bit words, uninitialised; null when the memory is not there or count
// words would not fit in the address space.
AlignedPixelPtr AllocateAlignedPixels(std::size_t count) noexcept;
// Storage for count 32-bit words mapped straight from the kernel, page aligned and reading as
// zero; pages never touched take no memory. For screen-sized storage, which a borrowed frame
// never touches. Null when count is 0 or the mapping fails.
AlignedPixelPtr MapAlignedPixels(std::size_t count) noexcept;

}  // namespace drawing
