// Bitmaps at the sizes where the layer's limits lie: the largest the storage pool keeps, one
// just past it, the largest the layer holds at all, and one past that. A block copied into the
// far corner lands there, the rest stays as it was, and every bitmap is released.

#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "testing/DrawingLayerState.h"

namespace {

struct SizeRow {
  std::string name;
  int width;
  int height;
  bool holdable;
};
void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.name; }

// The pool keeps buffers up to 256 MiB, 8192 x 8192 colour pixels; the layer holds up to 2^28
// pixels, 1 GiB.
const SizeRow kRows[] = {
    {"LargestThePoolKeeps", 8192, 8192, true},
    {"JustPastThePool", 8193, 8192, true},
    {"LargestTheLayerHolds", 16384, 16384, true},
    {"JustPastTheLargest", 16385, 16384, false},
    {"OnePixelPastTheLargest", (1 << 28) + 1, 1, false},
};

class LargeBitmap : public ::testing::TestWithParam<SizeRow> {};

TEST_P(LargeBitmap, HoldsAtItsLimitsAndRefusesPastThem) {
  const SizeRow& row = GetParam();
  LiveCountCheck live;
  const HBITMAP large = CreateBitmap(row.width, row.height, 1, 32, nullptr);
  if (!row.holdable) {
    EXPECT_EQ(large, 0u);
    EXPECT_EQ(CreateCompatibleBitmap(0, row.width, row.height), 0u);
    return;
  }
  ASSERT_NE(large, 0u);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ displaced = SelectObject(dc, large);
  Surfaces surfaces;
  const HDC card = surfaces.Make(TestCard(), 32);

  // The block overhangs the far corner by two pixels each way; clipping keeps the rest.
  const int x = row.width - 2;
  const int y = row.height - 2;
  SetPixel(dc, x - 1, y - 1, RGB(1, 2, 3));
  ASSERT_TRUE(BitBlt(dc, x, y, 4, 4, card, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, x, y), GetPixel(card, 0, 0));
  EXPECT_EQ(GetPixel(dc, x + 1, y + 1), GetPixel(card, 1, 1));
  EXPECT_EQ(GetPixel(dc, x - 1, y - 1), RGB(1, 2, 3)) << "outside the block";
  EXPECT_EQ(GetPixel(dc, x + 2, y), CLR_INVALID) << "past the bitmap";
  // Scaled: each of the 2 x 2 corner pixels takes the card's pixel under its centre.
  ASSERT_TRUE(StretchBlt(dc, x, y, 2, 2, card, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(GetPixel(dc, x, y), GetPixel(card, 1, 1));
  EXPECT_EQ(GetPixel(dc, x + 1, y + 1), GetPixel(card, 3, 3));

  SelectObject(dc, displaced);
  DeleteDC(dc);
  EXPECT_EQ(DeleteObject(large), 1);
  ResetDrawingLayer();  // the pool would keep the largest buffer for the tests after
}

INSTANTIATE_TEST_SUITE_P(Limits, LargeBitmap, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
