#include "drawing/SurfacePool.h"

#include <algorithm>
#include <new>

namespace drawing {

namespace {

std::size_t BytesOf(const PixelBuffer& buffer) { return buffer.count * sizeof(std::uint32_t); }

PixelBuffer Allocate(std::size_t count, PixelFormat format) {
  PixelBuffer buffer;
  buffer.pixels = AllocateAlignedPixels(count);
  if (!buffer.pixels) return buffer;
  buffer.unfilled = true;
  buffer.count = count;
  buffer.format = format;
  return buffer;
}

}  // namespace

PixelBuffer SurfacePool::Acquire(std::size_t count, PixelFormat format) {
  // Newest first: the buffer freed last is the one most likely still in the cache.
  for (auto it = mBuffers.rbegin(); it != mBuffers.rend(); ++it) {
    if (it->count == count && it->format == format) {
      PixelBuffer found = std::move(*it);
      mBuffers.erase(std::next(it).base());
      mBytes -= BytesOf(found);
      return found;
    }
  }
  return Allocate(count, format);
}

std::size_t SurfacePool::CountOfSize(std::size_t count, PixelFormat format) const {
  return static_cast<std::size_t>(std::count_if(
      mBuffers.begin(), mBuffers.end(),
      [&](const PixelBuffer& held) { return held.count == count && held.format == format; }));
}

void SurfacePool::Release(PixelBuffer buffer) {
  if (!buffer.pixels || BytesOf(buffer) > kMaxBytes) return;
  if (BytesOf(buffer) >= kLargeBytes) {
    DropLarge();
  } else if (CountOfSize(buffer.count, buffer.format) >= kMaxPerSize) {
    auto oldest = std::find_if(mBuffers.begin(), mBuffers.end(), [&](const PixelBuffer& held) {
      return held.count == buffer.count && held.format == buffer.format;
    });
    mBytes -= BytesOf(*oldest);
    mBuffers.erase(oldest);
  }
  try {
    mBuffers.push_back(std::move(buffer));
  } catch (const std::bad_alloc&) {
    return;  // the buffer is freed on the way out; pooling is only an optimisation
  }
  mBytes += BytesOf(mBuffers.back());
  while (mBytes > kMaxBytes || mBuffers.size() > kMaxBuffers) {
    mBytes -= BytesOf(mBuffers.front());
    mBuffers.erase(mBuffers.begin());
  }
}

void SurfacePool::DropLarge() {
  std::erase_if(mBuffers, [&](const PixelBuffer& held) {
    if (BytesOf(held) < kLargeBytes) return false;
    mBytes -= BytesOf(held);
    return true;
  });
}

void SurfacePool::Clear() {
  mBuffers.clear();
  mBytes = 0;
}

}  // namespace drawing
