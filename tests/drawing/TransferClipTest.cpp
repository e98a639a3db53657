// Clipping of BitBlt: an all-white source onto a black 4x4 destination, so the changed pixels
// are exactly the ones written. Each row gives the box that must change; nothing outside it
// may.

#include <climits>

#include "DrawingTestSupport.h"

namespace {

struct Box {
  int left;
  int top;
  int right;  // exclusive; left == right means nothing changes
  int bottom;
};

struct ClipCase {
  const char* name;
  int x;
  int y;
  int width;
  int height;
  int srcX;
  int srcY;
  BOOL result;
  Box changed;
};

constexpr Box kNothing{0, 0, 0, 0};

class TransferClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(TransferClip, ChangesExactlyTheClippedBox) {
  const ClipCase& c = GetParam();
  LiveCountCheck live;
  Surfaces surfaces;
  // A 3x3 source, smaller than the destination, so source clipping shows too.
  const HDC src = surfaces.Make(Image::Filled(3, 3, kWhite32), 32);
  const HDC dest = surfaces.Make(Image::Filled(4, 4, kBlack), 32);
  EXPECT_EQ(BitBlt(dest, c.x, c.y, c.width, c.height, src, c.srcX, c.srcY, SRCCOPY), c.result);

  const Image after = surfaces.Read(dest);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inside =
          x >= c.changed.left && x < c.changed.right && y >= c.changed.top && y < c.changed.bottom;
      EXPECT_EQ(after.At(x, y), inside ? kWhite32 : kBlack) << "at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TransferClip,
    ::testing::Values(
        ClipCase{"Inside", 1, 1, 2, 2, 0, 0, 1, {1, 1, 3, 3}},
        ClipCase{"NegativeDestination", -1, -2, 3, 3, 0, 0, 1, {0, 0, 2, 1}},
        ClipCase{"PastRightAndBottom", 2, 3, 5, 5, 0, 0, 1, {2, 3, 4, 4}},
        ClipCase{"NegativeSource", 0, 0, 3, 3, -2, -1, 1, {2, 1, 3, 3}},
        ClipCase{"SourcePastItsEdge", 0, 0, 4, 4, 1, 2, 1, {0, 0, 2, 1}},
        ClipCase{"LargerThanBoth", -5, -5, 50, 50, -5, -5, 1, {0, 0, 3, 3}},
        ClipCase{"WhollyRightOfDestination", 4, 0, 2, 2, 0, 0, 1, kNothing},
        ClipCase{"WhollyOutsideSource", 0, 0, 2, 2, 3, 0, 1, kNothing},
        ClipCase{"HugeCoordinates", INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, 0, 0, 1,
                 kNothing},
        ClipCase{"MostNegativeCoordinates", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN,
                 INT_MIN, 1, kNothing},
        ClipCase{"ZeroWidth", 0, 0, 0, 2, 0, 0, 0, kNothing},
        ClipCase{"NegativeWidth", 2, 2, -2, 2, 0, 0, 0, kNothing},
        ClipCase{"NegativeHeight", 2, 2, 2, -2, 0, 0, 0, kNothing}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
