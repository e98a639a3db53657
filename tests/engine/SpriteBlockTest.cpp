// The sprite block and the size step, on their own: the block widths at exact halves and the
// distance bands.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/SizeStep.h"
#include "engine/SpriteBlock.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

struct BlockCase {
  const char* name;
  std::int32_t x;
  std::int32_t y;
  std::int32_t sizeStep;
  std::int32_t picWidth;
  std::int32_t picHeight;
  RECT block;
};

class SpriteBlockOf : public testing::TestWithParam<BlockCase> {};

TEST_P(SpriteBlockOf, LiesRightOfAndBelowTheStar) {
  const BlockCase& c = GetParam();
  const RECT block = SpriteBlock(c.x, c.y, SpriteScale(c.sizeStep), c.picWidth, c.picHeight);
  EXPECT_EQ(block.left, c.block.left);
  EXPECT_EQ(block.top, c.block.top);
  EXPECT_EQ(block.right - block.left, c.block.right - c.block.left);
  EXPECT_EQ(block.bottom - block.top, c.block.bottom - c.block.top);
}

// Blocks given as left, top, right, bottom. The scaled pictures at the halves: 25.5 rounds to
// 26, 28.5 to 28.
INSTANTIATE_TEST_SUITE_P(
    cStar, SpriteBlockOf,
    testing::Values(
        BlockCase{
            "Picture51Step10EvenXIsAsWideAsScaled", 100, 100, 10, 51, 51, {113, 113, 139, 139}},
        BlockCase{"Picture51Step10OddXIsOneWider", 101, 101, 10, 51, 51, {114, 114, 141, 141}},
        BlockCase{"Picture38Step15EvenXIsTwoWider", 100, 100, 15, 38, 38, {114, 114, 144, 144}},
        BlockCase{"Picture38Step15OddXIsOneWider", 101, 101, 15, 38, 38, {115, 115, 144, 144}},
        BlockCase{"Picture38Step6", 200, 150, 6, 38, 38, {206, 156, 218, 168}},
        BlockCase{"Picture38FullSizeOffTheTopLeft", -24, -18, 20, 38, 38, {-5, 1, 34, 40}},
        // Width and height apart; half of 15 is a tie for the offset and goes to 8.
        BlockCase{"Picture40x30Step10", 100, 100, 10, 40, 30, {110, 108, 131, 124}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

struct StepCase {
  const char* name;
  float distance;
  std::int32_t sizeStep;
};

class SizeStepOf : public testing::TestWithParam<StepCase> {};

TEST_P(SizeStepOf, GrowsOneStepEveryTwentyPixels) {
  EXPECT_EQ(SizeStepForDistance(GetParam().distance), GetParam().sizeStep);
}

INSTANTIATE_TEST_SUITE_P(
    cStar, SizeStepOf,
    testing::Values(StepCase{"Zero", 0.0f, 6},
                    StepCase{"JustBelow20", std::nextafter(20.0f, 0.0f), 6},
                    StepCase{"Exactly20", 20.0f, 7}, StepCase{"Exactly60", 60.0f, 9},
                    StepCase{"Exactly100", 100.0f, 11}, StepCase{"Middle150", 150.0f, 13},
                    StepCase{"JustBelow280", std::nextafter(280.0f, 0.0f), 19},
                    StepCase{"Exactly280", 280.0f, 20}, StepCase{"Huge", 1e30f, 20}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

}  // namespace
