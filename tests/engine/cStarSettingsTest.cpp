// The setters: clamping of Speed and StarsNumber, the defaults, and the mask colour reaching
// the transparent copy.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

struct SpeedCase {
  const char* name;
  std::optional<std::int32_t> speed;  // none: the default
  std::int32_t xOffset;               // after the frame with Tick 5: t = Speed, offset t + t^2 / 4
};

class SpeedClamp : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedClamp, SetsTheFlightPace) {
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  if (GetParam().speed) scene.engine->Speed(*GetParam().speed);
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  tStar& star = MutableStarTable(*scene.engine)[0];
  PlaceStar(star, 100, 300, 0);
  star.Tick = 5;
  scene.engine->PaintStar();
  EXPECT_EQ(StarTable(*scene.engine)[0].X, 100 + GetParam().xOffset);
}

INSTANTIATE_TEST_SUITE_P(
    cStar, SpeedClamp,
    testing::Values(SpeedCase{"Default10", std::nullopt, 35}, SpeedCase{"Minimum2", 2, 3},
                    SpeedCase{"Middle17", 17, 89}, SpeedCase{"Maximum30", 30, 255},
                    SpeedCase{"OneRaisedTo2", 1, 3}, SpeedCase{"ZeroRaisedTo2", 0, 3},
                    SpeedCase{"NegativeRaisedTo2", -5, 3},
                    SpeedCase{"Int32MinRaisedTo2", kInt32Min, 3},
                    SpeedCase{"ThirtyOneLoweredTo30", 31, 255},
                    SpeedCase{"Int32MaxLoweredTo30", kInt32Max, 255}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

struct StarsNumberCase {
  const char* name;
  std::optional<std::int32_t> count;  // none: the default
  std::size_t tableSize;
};

class StarsNumberClamp : public testing::TestWithParam<StarsNumberCase> {};

TEST_P(StarsNumberClamp, SizesTheTableAtAttach) {
  EngineScene scene({0.5f});
  if (GetParam().count) scene.engine->StarsNumber(*GetParam().count);
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));
  EXPECT_EQ(StarTable(*scene.engine).size(), GetParam().tableSize);
  // A frame walks exactly the clamped count.
  const ThrowingRuntimeErrors throwing;
  EXPECT_NO_THROW(scene.engine->PaintStar());
}

INSTANTIATE_TEST_SUITE_P(
    cStar, StarsNumberClamp,
    testing::Values(StarsNumberCase{"Default5", std::nullopt, 5}, StarsNumberCase{"Minimum5", 5, 5},
                    StarsNumberCase{"Middle12", 12, 12}, StarsNumberCase{"Maximum20", 20, 20},
                    StarsNumberCase{"ThreeRaisedTo5", 3, 5},
                    StarsNumberCase{"Int32MinRaisedTo5", kInt32Min, 5},
                    StarsNumberCase{"TwentyFiveLoweredTo20", 25, 20},
                    StarsNumberCase{"DialogMaximum30LoweredTo20", 30, 20},
                    StarsNumberCase{"Int32MaxLoweredTo20", kInt32Max, 20}),
    [](const testing::TestParamInfo<StarsNumberCase>& info) { return info.param.name; });

struct MaskCase {
  const char* name;
  std::optional<COLORREF> mask;  // none: the default, black
  std::uint32_t leftShows;
  std::uint32_t rightShows;
};

class MaskColour : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskColour, MakesThatColourOfThePictureSeeThrough) {
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  scene.Attach(MakeSplitPicture(38, 38));
  if (GetParam().mask) scene.engine->MaskColor(*GetParam().mask);
  for (tStar& star : MutableStarTable(*scene.engine)) ParkStar(star);
  // Full size, so the sprite is the picture itself, at (119, 119).
  PlaceStar(MutableStarTable(*scene.engine)[0], 100, 100, 280);
  scene.engine->PaintStar();
  EXPECT_EQ(scene.PixelAt(119 + 5, 119 + 5), GetParam().leftShows);
  EXPECT_EQ(scene.PixelAt(119 + 30, 119 + 30), GetParam().rightShows);
}

INSTANTIATE_TEST_SUITE_P(
    cStar, MaskColour,
    testing::Values(MaskCase{"DefaultBlackHidesNeitherHalf", std::nullopt, kLeftColour,
                             kRightColour},
                    MaskCase{"RedHidesLeftHalf", RGB(255, 0, 0), kBackground, kRightColour},
                    MaskCase{"BlueHidesRightHalf", RGB(0, 0, 255), kLeftColour, kBackground}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

}  // namespace
