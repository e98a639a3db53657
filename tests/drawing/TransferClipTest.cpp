// Clipping of BitBlt: an all-white source onto a black 4x4 destination, so the changed pixels
// are exactly the ones written. Each row gives the box that must change; nothing outside it
// may.

#include <climits>
#include <cstdint>

#include "drawing/TransferClip.h"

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

// ClipAxis against the pixels it stands for: every offset whose destination and source pixel
// both lie inside their surfaces, counted one by one, for equal and unequal lengths (plain and
// scaled transfers), starts on both sides of each edge and at the ends of the 32-bit range.
TEST(TransferClipAxis, KeepsExactlyTheOffsetsInsideBothSurfaces) {
  const std::int32_t starts[] = {INT32_MIN, -9, -3, -1, 0, 1, 4, 7, 12, INT32_MAX - 2};
  const std::int32_t lengths[] = {1, 3, 5, 8};
  const std::int32_t extents[] = {0, 1, 6};
  for (const std::int32_t destLength : lengths) {
    for (const std::int32_t srcLength : lengths) {
      for (const std::int32_t destStart : starts) {
        for (const std::int32_t srcStart : starts) {
          for (const std::int32_t destExtent : extents) {
            for (const std::int32_t srcExtent : extents) {
              std::int64_t first = -1;
              std::int64_t count = 0;
              for (std::int32_t i = 0; i < destLength; ++i) {
                const std::int64_t to = std::int64_t{destStart} + i;
                const std::int64_t from =
                    std::int64_t{srcStart} + drawing::SourceOffset(i, destLength, srcLength);
                if (to < 0 || to >= destExtent || from < 0 || from >= srcExtent) continue;
                if (first < 0) first = i;
                ++count;
              }
              const drawing::AxisRun run = drawing::ClipAxis(destStart, destLength, destExtent,
                                                             srcStart, srcLength, srcExtent);
              SCOPED_TRACE(::testing::Message()
                           << destStart << "+" << destLength << " in " << destExtent << " from "
                           << srcStart << "+" << srcLength << " in " << srcExtent);
              ASSERT_EQ(run.count, count);
              if (count > 0) {
                ASSERT_EQ(run.first, first);
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
