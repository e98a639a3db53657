// One frame of one star: its arithmetic, the bounds that restart it, and the order in which
// stars are drawn.

#include <gtest/gtest.h>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

struct MoveCase {
  const char* name;
  tStar before;
  std::int32_t x;
  std::int32_t y;
  std::int32_t sizeStep;
};

class FrameArithmetic : public testing::TestWithParam<MoveCase> {};

TEST_P(FrameArithmetic, MovesAndSizesTheStar) {
  // Speed 10: t = 2 * Tick.
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  MutableStarTable(*scene.engine)[0] = GetParam().before;
  scene.engine->PaintStar();
  const tStar& star = StarTable(*scene.engine)[0];
  EXPECT_EQ(star.X, GetParam().x);
  EXPECT_EQ(star.Y, GetParam().y);
  EXPECT_EQ(star.SizeStep, GetParam().sizeStep);
  EXPECT_EQ(star.Tick, GetParam().before.Tick + 1);
}

constexpr tStar Along(std::int32_t x0, std::int32_t y0, float slope, float intercept,
                      std::int32_t direction, std::int32_t tick) {
  return tStar{.X0 = x0,
               .Y0 = y0,
               .Slope = slope,
               .Intercept = intercept,
               .Direction = direction,
               .Accel = direction * 0.5f,
               .X = x0,
               .Y = y0,
               .SizeStep = 4,
               .Tick = tick};
}

INSTANTIATE_TEST_SUITE_P(
    cStar, FrameArithmetic,
    testing::Values(
        MoveCase{"OneFrameIsThreePixelsRight", Along(500, 300, 0.0f, 300.0f, 1, 1), 503, 300, 6},
        MoveCase{"TenFramesIs120PixelsLeft", Along(500, 300, 0.0f, 300.0f, -1, 10), 380, 300, 12},
        // Y = 0.5 * 601 + 100 = 400.5 and 0.5 * 603 + 100 = 401.5: ties go to the even side.
        MoveCase{"YTieRoundsDownToEven", Along(598, 400, 0.5f, 100.0f, 1, 1), 601, 400, 6},
        MoveCase{"YTieRoundsUpToEven", Along(600, 400, 0.5f, 100.0f, 1, 1), 603, 402, 6},
        // A distance of exactly 20 * k already counts in the next size step.
        MoveCase{"DistanceExactly20IsStep7", Along(300, 280, 0.0f, 300.0f, 1, 0), 300, 300, 7},
        MoveCase{"Distance279IsStep19", Along(300, 21, 0.0f, 300.0f, 1, 0), 300, 300, 19},
        MoveCase{"DistanceExactly280IsStep20", Along(300, 20, 0.0f, 300.0f, 1, 0), 300, 300, 20},
        MoveCase{"FarBeyond280StaysStep20", Along(300, -200, 0.0f, 300.0f, 1, 0), 300, 300, 20}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

struct BoundsCase {
  const char* name;
  std::int32_t x;
  std::int32_t y;
  bool restarts;
};

class AreaBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(AreaBounds, AreInclusiveAndUseTheFullPictureSize) {
  // A 40 x 30 picture: the area runs from -80 to 800 across and from -60 to 600 down.
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  scene.Attach(MakeSolidPicture(40, 30, kStarColour));
  PlaceStar(MutableStarTable(*scene.engine)[0], GetParam().x, GetParam().y, 0);
  scene.engine->PaintStar();
  const tStar& star = StarTable(*scene.engine)[0];
  if (GetParam().restarts) {
    EXPECT_EQ(star.Tick, 0);
    EXPECT_EQ(star.X0, 200);
    EXPECT_EQ(star.Y0, 150);
  } else {
    EXPECT_EQ(star.Tick, 1);
    EXPECT_EQ(star.X, GetParam().x);
    EXPECT_EQ(star.Y, GetParam().y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    cStar, AreaBounds,
    testing::Values(BoundsCase{"XAtWidthKept", 800, 300, false},
                    BoundsCase{"XPastWidthRestarts", 801, 300, true},
                    BoundsCase{"XAtMinusTwicePictureWidthKept", -80, 300, false},
                    BoundsCase{"XBeyondLeftRestarts", -81, 300, true},
                    BoundsCase{"YAtHeightKept", 400, 600, false},
                    BoundsCase{"YPastHeightRestarts", 400, 601, true},
                    BoundsCase{"YAtMinusTwicePictureHeightKept", 400, -60, false},
                    BoundsCase{"YBeyondTopRestarts", 400, -61, true}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

struct OrderCase {
  const char* name;
  int bigStar;
  int smallStar;
  std::uint32_t overlapShows;
};

class DrawingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(DrawingOrder, LaterStarCoversEarlierOne) {
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  scene.Attach(MakeSplitPicture(38, 38));
  std::vector<tStar>& stars = MutableStarTable(*scene.engine);
  for (tStar& star : stars) ParkStar(star);
  // The big star, full size, covers 119 to 156 with its right (blue) half from 138. The small
  // one, at 30 %, covers 140 to 150 inside it, its own left (red) part first.
  PlaceStar(stars[GetParam().bigStar], 100, 100, 280);
  PlaceStar(stars[GetParam().smallStar], 134, 124, 0);
  scene.engine->PaintStar();
  EXPECT_EQ(scene.PixelAt(141, 131), GetParam().overlapShows);
}

INSTANTIATE_TEST_SUITE_P(cStar, DrawingOrder,
                         testing::Values(OrderCase{"SmallAfterBigShowsSmall", 0, 1, kLeftColour},
                                         OrderCase{"BigAfterSmallShowsBig", 1, 0, kRightColour},
                                         OrderCase{"LastIndexWins", 3, 4, kLeftColour}),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                           return info.param.name;
                         });

TEST(cStarFrame, PaintStarBeforeVrScreenDrawsNothing) {
  EngineScene scene({0.5f});
  scene.engine->StarPicture(MakeSolidPicture(38, 38, kStarColour));
  const int liveBefore = GetLiveObjectCount();
  scene.engine->PaintStar();
  EXPECT_EQ(scene.window->WriteCount(), 0);
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
  EXPECT_TRUE(StarTable(*scene.engine).empty());
  EXPECT_TRUE(OutsideIs(*scene.window, RECT{}, kBackground));
}

}  // namespace
