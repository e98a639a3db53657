#include "drawing/SurfacePool.h"

#include <algorithm>
#include <new>

namespace drawing {

namespace {

std::size_t BytesOf(const PixelBuffer& buffer) { return buffer.count * sizeof(std::uint32_t); }

PixelBuffer Allocate(std::size_t count, PixelFormat format) {
  PixelBuffer buffer;
  // Large storage is mapped, so what a bitmap never reaches never becomes resident.
  const bool large = count >= SurfacePool::kLargeBytes / sizeof(std::uint32_t);
  buffer.pixels = large ? MapAlignedPixels(count) : AllocateAlignedPixels(count);
  if (!buffer.pixels) return buffer;
  buffer.unfilled = true;
  buffer.count = count;
  buffer.format = format;
  return buffer;
}

}  // namespace

PixelBuffer SurfacePool::Acquire(std::size_t count, PixelFormat format) {
  if (count > kMaxBytes / sizeof(std::uint32_t)) return Allocate(count, format);  // never held
  const std::uint32_t kind = KindOf(count, format);
  // Newest first: the buffer freed last is the one most likely still in the cache.
  for (std::size_t held = mKinds.size(); held-- > 0;) {
    if (mKinds[held] == kind) return Take(held);
  }
  return Allocate(count, format);
}

// A plain loop over words, which the compiler vectorises.
std::size_t SurfacePool::CountOfKind(std::uint32_t kind) const {
  std::size_t found = 0;
  for (const std::uint32_t held : mKinds) found += held == kind ? 1 : 0;
  return found;
}

PixelBuffer SurfacePool::Take(std::size_t held) {
  const std::uint32_t slot = mSlotOf[held];
  PixelBuffer found = std::move(mSlots[slot]);
  // Never more free slots than slots, whose count the free list was reserved for on the way
  // in, so this does not allocate.
  mFreeSlots.push_back(slot);
  mKinds.erase(mKinds.begin() + static_cast<std::ptrdiff_t>(held));
  mSlotOf.erase(mSlotOf.begin() + static_cast<std::ptrdiff_t>(held));
  mBytes -= BytesOf(found);
  return found;
}

void SurfacePool::Release(PixelBuffer buffer) {
  if (!buffer.pixels || BytesOf(buffer) > kMaxBytes) return;
  const std::uint32_t kind = KindOf(buffer.count, buffer.format);
  if (BytesOf(buffer) >= kLargeBytes) {
    DropLarge();
  } else if (CountOfKind(kind) >= kMaxPerSize) {
    Drop(static_cast<std::size_t>(std::find(mKinds.begin(), mKinds.end(), kind) - mKinds.begin()));
  }
  try {
    // Room for every entry there can be, reserved once: the pool holds at most one buffer past
    // its bound, and only until the loop below drops the oldest.
    mKinds.reserve(kMaxBuffers + 1);
    mSlotOf.reserve(kMaxBuffers + 1);
    mSlots.reserve(kMaxBuffers + 1);
    mFreeSlots.reserve(kMaxBuffers + 1);
  } catch (const std::bad_alloc&) {
    return;  // the buffer is freed on the way out; pooling is only an optimisation
  }
  std::uint32_t slot = 0;
  if (mFreeSlots.empty()) {
    slot = static_cast<std::uint32_t>(mSlots.size());
    mSlots.push_back(std::move(buffer));
  } else {
    slot = mFreeSlots.back();
    mFreeSlots.pop_back();
    mSlots[slot] = std::move(buffer);
  }
  mKinds.push_back(kind);
  mSlotOf.push_back(slot);
  mBytes += BytesOf(mSlots[slot]);
  while (mBytes > kMaxBytes || mKinds.size() > kMaxBuffers) Drop(0);
}

void SurfacePool::DropLarge() {
  for (std::size_t held = 0; held < mKinds.size();) {
    if (BytesOf(mSlots[mSlotOf[held]]) >= kLargeBytes) {
      Drop(held);
    } else {
      ++held;
    }
  }
}

void SurfacePool::Clear() {
  mKinds.clear();
  mSlotOf.clear();
  mSlots.clear();
  mFreeSlots.clear();
  mBytes = 0;
}

}  // namespace drawing
