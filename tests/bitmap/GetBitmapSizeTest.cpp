// GetBitmapSize reads width and height from the bitmap's record; a bad handle reads as 0 by 0.

#include <gtest/gtest.h>

#include <string>

#include "bitmap/modBitmap.h"
#include "tests/bitmap/BitmapTestSupport.h"

namespace {

struct SizeCase {
  const char* name;
  int width, height, bitsPerPixel;
};

const SizeCase kCases[] = {
    {"ColourPicture", 38, 20, 24},
    {"ThirtyTwoBits", 7, 51, 32},
    {"Monochrome", 13, 3, 1},
    {"OnePixel", 1, 1, 32},
};

class GetBitmapSizeOf : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GetBitmapSizeOf, ReadsWidthAndHeight) {
  const SizeCase& c = GetParam();
  OwnedBitmap bitmap(c.width, c.height, c.bitsPerPixel);
  const int liveBefore = GetLiveObjectCount();

  const BitmapSize size = GetBitmapSize(bitmap.handle());

  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, GetBitmapSizeOf, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetBitmapSizeBadHandle, ZeroStaleAndContextReadAsZero) {
  const HBITMAP stale = CreateBitmap(5, 5, 1, 32, nullptr);
  DeleteObject(stale);
  const HDC context = CreateCompatibleDC(0);
  const int liveBefore = GetLiveObjectCount();

  for (const HGDIOBJ handle : {HGDIOBJ{0}, stale, context, HGDIOBJ{0xdeadbeefu}}) {
    const BitmapSize size = GetBitmapSize(handle);
    EXPECT_EQ(size.width, 0) << "handle " << handle;
    EXPECT_EQ(size.height, 0) << "handle " << handle;
  }
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
  DeleteDC(context);
}

}  // namespace
