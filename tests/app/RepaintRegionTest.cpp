#include "platform/RepaintRegion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct MergeCase {
  std::string name;
  std::vector<QRect> changed;
  std::vector<QRect> expected;  // the region's rectangles, as QRegion orders them
};

class RepaintRegionTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RepaintRegionTest, CoversEveryChangedRectangleInFewRectangles) {
  const MergeCase& c = GetParam();
  const QRegion region = RepaintRegion(c.changed);
  for (const QRect& rect : c.changed) {
    EXPECT_TRUE(rect.isEmpty() || region.contains(rect)) << "left out: " << rect.x() << ","
                                                         << rect.y();
  }
  const std::vector<QRect> rects(region.begin(), region.end());
  EXPECT_EQ(rects, c.expected);
}

// A star's block last frame and this frame, 52 x 52 and a few pixels apart.
const QRect kLast(100, 100, 52, 52);
const QRect kNow(104, 103, 52, 52);
// Far from it, on the same rows: merging would repaint a whole strip.
const QRect kFar(1500, 120, 52, 52);
const QRect kFarNow(1506, 124, 52, 52);

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintRegionTest,
    ::testing::Values(
        MergeCase{"Nothing", {}, {}},
        MergeCase{"EmptyRectanglesIgnored", {QRect(5, 5, 0, 3), QRect()}, {}},
        MergeCase{"OneStaysAsItIs", {kLast}, {kLast}},
        MergeCase{"AStarsTwoBlocksBecomeOne", {kLast, kNow}, {kLast | kNow}},
        MergeCase{"TwoStarsFarApartStayApart",
                  {kLast, kNow, kFar, kFarNow},
                  {QRect(100, 100, 56, 20), QRect(100, 120, 56, 35), QRect(1500, 120, 58, 35),
                   QRect(1500, 155, 58, 21)}},
        MergeCase{"NeighboursMergeThroughAMergedBox",
                  {QRect(0, 0, 40, 40), QRect(60, 0, 40, 40), QRect(40, 0, 20, 40)},
                  {QRect(0, 0, 100, 40)}},
        // Too far apart to merge as a pair, but banded they would be four rectangles.
        MergeCase{"StaggeredBlocksCheaperAsTheirBoundingRectangle",
                  {QRect(0, 0, 50, 50), QRect(100, 25, 50, 50)},
                  {QRect(0, 0, 150, 75)}},
        MergeCase{"OneInsideAnother", {QRect(0, 0, 100, 100), QRect(10, 10, 5, 5)},
                  {QRect(0, 0, 100, 100)}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

}  // namespace
