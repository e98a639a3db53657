// Fresh starts: where a draw puts a star, the line it aims along, and how the clock reseeds
// come before each draw.

#include <gtest/gtest.h>

#include <string>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

constexpr float kHighestDraw = 0.99999994f;  // the float just below 1

struct DrawCase {
  const char* name;
  float xDraw;
  float yDraw;
  std::int32_t x0;
  std::int32_t y0;
};

class StartDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(StartDraw, LandsInsideTheMarginInclusive) {
  EngineScene scene({GetParam().xDraw, GetParam().yDraw});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  const tStar& star = StarTable(*scene.engine)[0];
  EXPECT_EQ(star.X0, GetParam().x0);
  EXPECT_EQ(star.Y0, GetParam().y0);
  EXPECT_EQ(star.X, star.X0);
  EXPECT_EQ(star.Y, star.Y0);
}

// 800 x 600: starts from 100 to 700 and from 100 to 500.
INSTANTIATE_TEST_SUITE_P(
    cStar, StartDraw,
    testing::Values(DrawCase{"LowestDrawGivesTheNearEdge", 0.0f, 0.0f, 100, 100},
                    DrawCase{"HighestDrawGivesTheFarEdge", kHighestDraw, kHighestDraw, 700, 500},
                    // 0.75 * 601 + 100 = 550.75 and 0.75 * 401 + 100 = 400.75.
                    DrawCase{"FloorsRatherThanRounds", 0.75f, 0.75f, 550, 400}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

struct AimCase {
  const char* name;
  std::int32_t x0;
  std::int32_t y0;
  float slope;
  float intercept;
  std::int32_t direction;
  float accel;
};

class StartAim : public testing::TestWithParam<AimCase> {};

TEST_P(StartAim, AimsAwayFromTheCentre) {
  EngineScene scene({DrawFor(GetParam().x0, 800), DrawFor(GetParam().y0, 600)});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  const tStar& star = StarTable(*scene.engine)[0];
  ASSERT_EQ(star.X0, GetParam().x0);
  ASSERT_EQ(star.Y0, GetParam().y0);
  EXPECT_EQ(star.Slope, GetParam().slope);
  EXPECT_EQ(star.Intercept, GetParam().intercept);
  EXPECT_EQ(star.Direction, GetParam().direction);
  EXPECT_EQ(star.Accel, GetParam().accel);
  EXPECT_EQ(star.SizeStep, 4);
  EXPECT_EQ(star.Tick, 0);
}

INSTANTIATE_TEST_SUITE_P(
    cStar, StartAim,
    testing::Values(AimCase{"UpperLeftFliesLeft", 200, 150, 0.75f, 0.0f, -1, -0.5f},
                    AimCase{"LowerRightFliesRight", 600, 450, 0.75f, 0.0f, 1, 0.5f},
                    AimCase{"OnVerticalCentreLineTakesHorizontalCentreLine", 400, 150, 0.0f, 300.0f,
                            1, 0.5f},
                    AimCase{"JustRightOfCentreLineIsSteep", 401, 150, -150.0f, 60300.0f, 1, 0.5f},
                    AimCase{"JustLeftOfCentreLineIsSteep", 399, 150, 150.0f, -59700.0f, -1, -0.5f},
                    // 398 / 600 stored as single is 0.66333336; the intercept uses that, not the
                    // quotient (which would give 34.666668).
                    AimCase{"InterceptUsesTheSingleSlope", 100, 101, 0.6633333563804626f,
                            34.666656494140625f, -1, -0.5f}),
    [](const testing::TestParamInfo<AimCase>& info) { return info.param.name; });

TEST(cStarReset, ReseedsFromTheClockBeforeEachOfItsTwoDraws) {
  EngineScene scene({0.25f, 0.5f});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  std::string perStar;
  for (int star = 0; star < 5; ++star) perStar += "RNRN";
  EXPECT_EQ(scene.random.Log(), perStar);
}

TEST(cStarReset, StartOnVerticalCentreLineFliesRightAlongHorizontalCentreLine) {
  EngineScene scene({DrawFor(400, 800), DrawFor(150, 600)});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  const tStar& star = StarTable(*scene.engine)[0];
  scene.engine->PaintStar();
  // The first frame already measures the way from Y0 150 to the centre line: 150.
  EXPECT_EQ(star.X, 400);
  EXPECT_EQ(star.Y, 300);
  EXPECT_EQ(star.SizeStep, 13);
  std::int32_t previousX = star.X;
  for (int frame = 0; frame < 5; ++frame) {
    scene.engine->PaintStar();
    EXPECT_GT(star.X, previousX);
    EXPECT_EQ(star.Y, 300);
    previousX = star.X;
  }
}

TEST(cStarReset, StartBesideVerticalCentreLineLeavesThroughTopWithinFrames) {
  EngineScene scene({DrawFor(401, 800), DrawFor(150, 600)});
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  const tStar& star = StarTable(*scene.engine)[0];
  scene.engine->PaintStar();
  EXPECT_EQ(star.Tick, 1);
  EXPECT_EQ(star.Y, 150);
  // Three pixels right along a slope of -150 is 450 pixels up: off the top, so it restarts.
  scene.engine->PaintStar();
  EXPECT_EQ(star.Tick, 0);
  EXPECT_EQ(star.X0, 401);
}

}  // namespace
