// Run-time errors a frame raises: an overflowing 32-bit result and an index past the table.
// A frame cut short shows nothing and still frees its surfaces.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

struct ErrorCase {
  const char* name;
  std::function<void(cStar&)> arrange;
  RuntimeErrorCode code;
};

class FrameError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FrameError, RaisesTheRunTimeError) {
  const int liveAtStart = GetLiveObjectCount();
  {
    const ThrowingRuntimeErrors throwing;
    EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
    scene.Attach(MakeSolidPicture(38, 38, kStarColour));
    PlaceStar(MutableStarTable(*scene.engine)[0], 500, 300, 0);
    GetParam().arrange(*scene.engine);
    const int liveBefore = GetLiveObjectCount();

    try {
      scene.engine->PaintStar();
      ADD_FAILURE() << "no run-time error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), GetParam().code);
    }
    EXPECT_EQ(scene.window->WriteCount(), 0);
    EXPECT_EQ(GetLiveObjectCount(), liveBefore);
  }
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

INSTANTIATE_TEST_SUITE_P(
    cStar, FrameError,
    testing::Values(
        // A star held still, so that only the tick count itself can overflow.
        ErrorCase{"TickPastInt32",
                  [](cStar& engine) {
                    tStar& star = MutableStarTable(engine)[0];
                    star.Direction = 0;
                    star.Accel = 0.0f;
                    star.Tick = kInt32Max;
                  },
                  RuntimeErrorCode::Overflow},
        ErrorCase{"XPastInt32",
                  [](cStar& engine) {
                    MutableStarTable(engine)[0].X0 = kInt32Max - 1;
                    MutableStarTable(engine)[0].Tick = 1;
                  },
                  RuntimeErrorCode::Overflow},
        ErrorCase{"YPastInt32", [](cStar& engine) { MutableStarTable(engine)[0].Slope = 1e10f; },
                  RuntimeErrorCode::Overflow},
        ErrorCase{"StarsNumberRaisedAfterAttach", [](cStar& engine) { engine.StarsNumber(8); },
                  RuntimeErrorCode::SubscriptOutOfRange}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
