#pragma once
// Pixel storage for bitmaps, and the pool that lets a bitmap reuse the storage of one just
// freed. The program creates and frees a full-screen frame every frame; a fresh allocation of
// that size costs milliseconds in page faults, a pooled one nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/AlignedPixels.h"
#include "drawing/ContentTrack.h"
#include "drawing/PixelFormat.h"

namespace drawing {

struct PixelBuffer {
  AlignedPixelPtr pixels;  // 64-byte aligned
  std::size_t count = 0;
  PixelFormat format = PixelFormat::Colour;
  // What is known of the pixels; it stays with them in the pool, as they do.
  ContentTrack content;
  // Fresh from the allocator, or left by a bitmap that never reached its pixels: they hold
  // nothing yet, and whoever takes the buffer gives them their first values before anything
  // reads them.
  bool unfilled = false;
};

// Bounded by what one frame uses: a frame needs one screen-sized surface at a time and a few
// small ones of each size, so the pool holds at most one large buffer (the last freed, whatever
// its size) and a few small buffers per size, under a cap on the bytes held, oldest dropped
// first. Memory cannot grow without bound however sizes vary, and a screen that changes size
// leaves no surface of the old size behind. Everything held is freed with the pool.
class SurfacePool {
 public:
  // A buffer of count pixels. A pooled buffer of the same format and count comes back as it was
  // left, its track with it; a new one comes unfilled (and marked so), a large one mapped
  // straight from the kernel, so its pages take memory only once written. An empty buffer
  // (null pixels) when the memory is not there.
  PixelBuffer Acquire(std::size_t count, PixelFormat format);
  // Takes the buffer back for reuse, or frees it when the pool is full.
  void Release(PixelBuffer buffer);
  // Frees every buffer held.
  void Clear();

  static constexpr std::size_t kMaxPerSize = 4;
  // From this size on a buffer counts as large: far above any sprite, far below a screen.
  static constexpr std::size_t kLargeBytes = std::size_t{1} << 20;
  // A frame of 20 stars frees five small buffers a star, in a dozen sizes as the stars grow:
  // room for a whole frame's, so the next frame finds them all.
  static constexpr std::size_t kMaxBuffers = 128;
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

 private:
  // Held buffers in age order, oldest first, as two lists of one entry each: the kind of
  // buffer (KindOf its count and format) and the slot it waits in. A buffer taken or dropped
  // moves only these words; the buffers themselves stay where they are while they are held.
  // A held buffer is at most kMaxBytes, so a word holds its count beside the format.
  static std::uint32_t KindOf(std::size_t count, PixelFormat format) {
    return static_cast<std::uint32_t>(count << 1) | (format == PixelFormat::Mono ? 1u : 0u);
  }
  std::size_t CountOfKind(std::uint32_t kind) const;
  void DropLarge();
  PixelBuffer Take(std::size_t held);
  // Frees the buffer held at that place in the age order.
  void Drop(std::size_t held) { Take(held); }

  std::vector<std::uint32_t> mKinds;
  std::vector<std::uint32_t> mSlotOf;
  std::vector<PixelBuffer> mSlots;
  std::vector<std::uint32_t> mFreeSlots;
  std::size_t mBytes = 0;
};

}  // namespace drawing
