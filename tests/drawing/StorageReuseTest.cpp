// Bitmap storage: a freed size is reused, within bounds, and new bitmaps start as promised.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "DrawingTestSupport.h"
#include "drawing/AlignedPixels.h"
#include "drawing/SurfacePool.h"
#include "testing/MemoryWindow.h"

namespace {

// Sizes no other test uses, so the pool holds nothing of them yet.
constexpr int kWidth = 123;
constexpr int kHeight = 45;

// Reuse shows in the pixels: reused colour storage is not cleared, fresh storage is black.
TEST(StorageReuse, FreedSizeIsReusedAndKeepsItsPixels) {
  LiveCountCheck live;
  const HBITMAP first = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  std::vector<std::uint32_t> marked(kWidth * kHeight, 0xff123456u);
  WriteBitmapPixels(first, marked.data(), kWidth);
  DeleteObject(first);

  // Same pixel count in another shape: the storage serves just as well.
  const HBITMAP second = CreateBitmap(kHeight, kWidth, 1, 24, nullptr);
  std::vector<std::uint32_t> seen(kWidth * kHeight);
  ReadBitmapPixels(second, seen.data(), kHeight);
  EXPECT_EQ(seen, marked) << "reused storage is not cleared: the next transfer fills it";
  DeleteObject(second);
}

TEST(StorageReuse, ColourStartsBlackMasksStartWhiteAndFormatsDoNotShare) {
  LiveCountCheck live;
  const HBITMAP colour = CreateBitmap(kWidth + 1, kHeight, 1, 32, nullptr);
  DeleteObject(colour);
  // Monochrome holds 0/1 values, colour 0xffRRGGBB words: neither may inherit the other's.
  const HBITMAP mono = CreateBitmap(kWidth + 1, kHeight, 1, 1, nullptr);
  std::vector<std::uint32_t> seen((kWidth + 1) * kHeight);
  ReadBitmapPixels(mono, seen.data(), kWidth + 1);
  EXPECT_EQ(seen, std::vector<std::uint32_t>(seen.size(), kWhite32));

  // A mask starts white even on reused storage that was left black.
  std::vector<std::uint32_t> black(seen.size(), kBlack);
  WriteBitmapPixels(mono, black.data(), kWidth + 1);
  DeleteObject(mono);
  const HBITMAP again = CreateBitmap(kWidth + 1, kHeight, 1, 1, nullptr);
  ReadBitmapPixels(again, seen.data(), kWidth + 1);
  EXPECT_EQ(seen, std::vector<std::uint32_t>(seen.size(), kWhite32));
  DeleteObject(again);
  // Colour after monochrome of the same size: black, not the mask's 0/1 words.
  const HBITMAP afterMask = CreateBitmap(kWidth + 1, kHeight, 1, 32, nullptr);
  ReadBitmapPixels(afterMask, seen.data(), kWidth + 1);
  EXPECT_EQ(seen, std::vector<std::uint32_t>(seen.size(), kBlack));
  DeleteObject(afterMask);

  const HBITMAP fresh = CreateBitmap(kWidth + 3, kHeight, 1, 24, nullptr);
  std::vector<std::uint32_t> colourSeen((kWidth + 3) * kHeight);
  ReadBitmapPixels(fresh, colourSeen.data(), kWidth + 3);
  EXPECT_EQ(colourSeen, std::vector<std::uint32_t>(colourSeen.size(), kBlack));
  DeleteObject(fresh);
}

// A bitmap's starting pixels hold whatever first reaches them: a mask's white on storage left
// black, fresh colour storage's black. A transfer over part of the bitmap (inside it, or
// running off its edge) changes only its block, and one that reads what it writes reads the
// starting value.
TEST(StorageReuse, StartingPixelsHoldOutsideWhatTheFirstWriteCovers) {
  struct Case {
    const char* name;
    int bitsPerPixel;
    DWORD rop;
    int x, y;
    std::uint32_t source;  // every source pixel
    std::uint32_t inside;  // what the block then holds
  };
  constexpr std::uint32_t kMark = 0xff123456u;
  const Case cases[] = {
      {"MaskCopy", 1, SRCCOPY, 2, 1, kBlack, kBlack},
      {"MaskCopyOffEdge", 1, SRCCOPY, kWidth - 3, 40, kBlack, kBlack},
      {"MaskAnd", 1, SRCAND, 5, 3, kBlack, kBlack},
      {"MaskPaint", 1, SRCPAINT, 5, 3, kBlack, kWhite32},
      {"MaskNotCopy", 1, NOTSRCCOPY, 0, 0, kWhite32, kBlack},
      {"MaskNotCopyOffEdge", 1, NOTSRCCOPY, -4, -2, kWhite32, kBlack},
      {"ColourCopy", 32, SRCCOPY, 3, 2, kMark, kMark},
      {"ColourPaint", 32, SRCPAINT, -3, 40, kMark, kMark},
  };
  constexpr int kBlock = 7;
  int freshWidth = kWidth + 20;  // a size of its own for each colour case: fresh storage
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveCountCheck live;
    Surfaces surfaces;
    const HDC source = surfaces.Make(Image::Filled(kBlock, kBlock, c.source), c.bitsPerPixel);
    const bool mono = c.bitsPerPixel == 1;
    const int width = mono ? kWidth : freshWidth++;
    if (mono) {
      const std::vector<std::uint32_t> black(std::size_t{kWidth} * kHeight, kBlack);
      const HBITMAP left = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
      WriteBitmapPixels(left, black.data(), kWidth);
      DeleteObject(left);
    }

    const HBITMAP bitmap = CreateBitmap(width, kHeight, 1, static_cast<UINT>(c.bitsPerPixel),
                                        nullptr);
    const HDC dc = CreateCompatibleDC(source);
    const HGDIOBJ displaced = SelectObject(dc, bitmap);
    EXPECT_TRUE(BitBlt(dc, c.x, c.y, kBlock, kBlock, source, 0, 0, c.rop));
    Image seen = Image::Filled(width, kHeight, 0);
    EXPECT_TRUE(ReadBitmapPixels(bitmap, seen.words.data(), width));
    Image expected = Image::Filled(width, kHeight, mono ? kWhite32 : kBlack);
    for (int y = c.y; y < c.y + kBlock; ++y) {
      for (int x = c.x; x < c.x + kBlock; ++x) {
        if (expected.Contains(x, y)) expected.At(x, y) = c.inside;
      }
    }
    EXPECT_EQ(seen, expected);
    SelectObject(dc, displaced);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// Reuse is bounded: of many bitmaps of one size freed together, only a few come back with
// the pixels they were left with; the rest are fresh, black storage.
TEST(StorageReuse, OnlyAFewFreedBuffersOfOneSizeAreKept) {
  LiveCountCheck live;
  constexpr int kMany = static_cast<int>(drawing::SurfacePool::kMaxPerSize) + 3;
  constexpr int kPixels = (kWidth + 2) * kHeight;
  std::vector<HBITMAP> bitmaps;
  for (int i = 0; i < kMany; ++i) {
    bitmaps.push_back(CreateBitmap(kWidth + 2, kHeight, 1, 32, nullptr));
    const std::vector<std::uint32_t> marked(kPixels, 0xff000100u + static_cast<std::uint32_t>(i));
    WriteBitmapPixels(bitmaps.back(), marked.data(), kWidth + 2);
  }
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);

  int reused = 0;
  std::vector<std::uint32_t> seen(kPixels);
  bitmaps.clear();
  for (int i = 0; i < kMany; ++i) {
    bitmaps.push_back(CreateBitmap(kWidth + 2, kHeight, 1, 32, nullptr));
    ReadBitmapPixels(bitmaps.back(), seen.data(), kWidth + 2);
    if (seen[0] != kBlack) ++reused;
  }
  EXPECT_EQ(reused, static_cast<int>(drawing::SurfacePool::kMaxPerSize));
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
}

// A frame needs one screen-sized surface at a time: of large bitmaps freed, only the last is
// kept, whatever the sizes, so a screen that changes size leaves nothing of the old one.
TEST(StorageReuse, OnlyTheLastFreedLargeBufferIsKept) {
  LiveCountCheck live;
  constexpr int kLargeWidth = 1024;  // 1024 x 256 words: exactly the first large size
  static_assert(std::size_t{kLargeWidth} * 256 * 4 == drawing::SurfacePool::kLargeBytes);
  const int heights[] = {256, 257, 256};  // two of one size around one of another
  std::vector<HBITMAP> bitmaps;
  for (std::size_t i = 0; i < std::size(heights); ++i) {
    bitmaps.push_back(CreateBitmap(kLargeWidth, heights[i], 1, 32, nullptr));
    const std::vector<std::uint32_t> marked(std::size_t{kLargeWidth} * heights[i],
                                            0xff000100u + static_cast<std::uint32_t>(i));
    WriteBitmapPixels(bitmaps.back(), marked.data(), kLargeWidth);
  }
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);

  // Last freed: the second 256-row bitmap. The 257-row one and the first went.
  std::vector<std::uint32_t> seen(std::size_t{kLargeWidth} * 257);
  const HBITMAP other = CreateBitmap(kLargeWidth, 257, 1, 32, nullptr);
  ReadBitmapPixels(other, seen.data(), kLargeWidth);
  EXPECT_EQ(seen[0], kBlack) << "a large buffer freed before the last is not kept";
  const HBITMAP same = CreateBitmap(kLargeWidth, 256, 1, 32, nullptr);
  ReadBitmapPixels(same, seen.data(), kLargeWidth);
  EXPECT_EQ(seen[0], 0xff000102u) << "the last large buffer freed is reused";
  const HBITMAP third = CreateBitmap(kLargeWidth, 256, 1, 32, nullptr);
  ReadBitmapPixels(third, seen.data(), kLargeWidth);
  EXPECT_EQ(seen[0], kBlack) << "only one large buffer is kept";
  for (HBITMAP bitmap : {other, same, third}) DeleteObject(bitmap);
}

// The pool on its own: past kMaxBuffers the oldest buffers go, and every buffer taken back is
// the newest of its size and format, holding the pixels it was left with, however entries
// before it came and went.
TEST(StorageReuse, PoolDropsTheOldestAndHandsBackEachBufferWithItsOwnPixels) {
  using drawing::PixelBuffer;
  using drawing::PixelFormat;
  using drawing::SurfacePool;
  constexpr std::size_t kExtra = 5;
  constexpr std::size_t kKinds = SurfacePool::kMaxBuffers + kExtra;
  const auto countOf = [](std::size_t kind) { return 16 + kind / 2; };
  const auto formatOf = [](std::size_t kind) {
    return kind % 2 == 0 ? PixelFormat::Colour : PixelFormat::Mono;
  };
  SurfacePool pool;
  const auto release = [&](std::size_t kind, std::uint32_t mark) {
    PixelBuffer buffer = pool.Acquire(countOf(kind), formatOf(kind));
    ASSERT_NE(buffer.pixels, nullptr);
    std::fill_n(buffer.pixels.get(), buffer.count, mark);
    buffer.unfilled = false;
    pool.Release(std::move(buffer));
  };
  // Two of the first kind, then one of every other: the older of the first kind and the kExtra
  // kinds after it are the oldest and go.
  release(0, 0xa0000000u);
  for (std::size_t kind = 0; kind < kKinds; ++kind) release(kind, static_cast<std::uint32_t>(kind));
  for (std::size_t kind = kKinds; kind-- > 0;) {
    SCOPED_TRACE(kind);
    const PixelBuffer buffer = pool.Acquire(countOf(kind), formatOf(kind));
    ASSERT_NE(buffer.pixels, nullptr);
    EXPECT_EQ(buffer.count, countOf(kind));
    EXPECT_EQ(buffer.format, formatOf(kind));
    if (kind >= kExtra) {
      EXPECT_FALSE(buffer.unfilled);
      EXPECT_EQ(buffer.pixels[0], kind);
      EXPECT_EQ(buffer.pixels[buffer.count - 1], kind);
    } else {
      EXPECT_TRUE(buffer.unfilled) << "dropped: this one is fresh";
    }
  }
  EXPECT_TRUE(pool.Acquire(countOf(0), formatOf(0)).unfilled)
      << "nothing of the first kind is left";
}

bool CacheLineAligned(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % drawing::kPixelAlignment == 0;
}

// Timings of block copies depend on how far apart two surfaces lie modulo 64 bytes.
TEST(StorageReuse, PixelStorageStartsOnCacheLines) {
  for (const std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{1920} * 1080}) {
    const drawing::AlignedPixelPtr pixels = drawing::AllocateAlignedPixels(count);
    ASSERT_NE(pixels, nullptr) << count;
    EXPECT_TRUE(CacheLineAligned(pixels.get())) << count;
  }
  EXPECT_EQ(drawing::AllocateAlignedPixels(SIZE_MAX / 2), nullptr) << "bytes would overflow";
  for (const std::size_t count : {std::size_t{1}, std::size_t{1920} * 1080}) {
    const drawing::AlignedPixelPtr mapped = drawing::MapAlignedPixels(count);
    ASSERT_NE(mapped, nullptr) << count;
    EXPECT_TRUE(CacheLineAligned(mapped.get())) << count;
  }
  for (const std::size_t count : {std::size_t{0}, SIZE_MAX / 2, SIZE_MAX / 8}) {
    EXPECT_EQ(drawing::MapAlignedPixels(count), nullptr) << count;
  }
  for (const int width : {1, 7, 640}) {
    const MemoryWindow window(width, 3);
    EXPECT_TRUE(CacheLineAligned(window.Pixels().data())) << width;
  }
}

}  // namespace
