// The worked flight: an 800 x 600 window, a 38 x 38 picture, Speed 10 and a start at (200, 150),
// frame by frame, in the star record and in the pixels the window shows.

#include <gtest/gtest.h>

#include <vector>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

struct FlightFrame {
  std::int32_t tick;  // before the frame's increment
  std::int32_t x;
  std::int32_t y;
  std::int32_t sizeStep;
  RECT block;           // the sprite block handed to the transparent copy
  std::int32_t scaled;  // the scaled picture's width and height
};

// Ticks 14 and 16: the sprite at full size is partly, then wholly, off the left and top edges.
// clang-format off
const std::vector<FlightFrame> kFlight = {
    {0, 200, 150, 6, {206, 156, 218, 168}, 11},
    {1, 197, 148, 6, {203, 154, 215, 166}, 11},
    {4, 176, 132, 7, {183, 139, 197, 153}, 13},
    {6, 152, 114, 9, {161, 123, 179, 141}, 17},
    {8, 120, 90, 11, {130, 100, 152, 122}, 21},
    {14, -24, -18, 20, {-5, 1, 34, 40}, 38},
    {16, -88, -66, 20, {-69, -47, -30, -8}, 38},
};
// clang-format on

const FlightFrame* RowFor(std::int32_t tick) {
  for (const FlightFrame& row : kFlight) {
    if (row.tick == tick) return &row;
  }
  return nullptr;
}

TEST(cStarFlight, WorkedFlightFrameByFrameInRecordAndPixels) {
  // Every star draws the same start, so all five fly the same path over the same pixels.
  EngineScene scene({DrawFor(200, 800), DrawFor(150, 600)});
  scene.engine->StarsNumber(5);
  scene.engine->Speed(10);
  scene.Attach(MakeSolidPicture(38, 38, kStarColour));

  const tStar& start = StarTable(*scene.engine)[0];
  ASSERT_EQ(start.X0, 200);
  ASSERT_EQ(start.Y0, 150);
  ASSERT_EQ(start.Slope, 0.75f);
  ASSERT_EQ(start.Intercept, 0.0f);
  ASSERT_EQ(start.Direction, -1);
  ASSERT_EQ(start.Accel, -0.5f);

  for (std::int32_t tick = 0; tick <= 16; ++tick) {
    SCOPED_TRACE(testing::Message() << "Tick " << tick);
    // Whatever the window shows before a frame must be gone after it.
    scene.Scribble();
    const int writesBefore = scene.window->WriteCount();
    scene.engine->PaintStar();
    EXPECT_EQ(scene.window->WriteCount(), writesBefore + 1);

    const FlightFrame* row = RowFor(tick);
    if (row == nullptr) {
      EXPECT_TRUE(NowhereIs(*scene.window, kScribble));
      continue;
    }
    for (const tStar& star : StarTable(*scene.engine)) {
      if (tick < 16) {
        EXPECT_EQ(star.X, row->x);
        EXPECT_EQ(star.Y, row->y);
        EXPECT_EQ(star.SizeStep, row->sizeStep);
        EXPECT_EQ(star.Tick, tick + 1);
      }
    }
    const RECT& block = row->block;
    EXPECT_TRUE(
        AreaIs(*scene.window,
               RECT{block.left, block.top, block.left + row->scaled, block.top + row->scaled},
               kStarColour));
    EXPECT_TRUE(OutsideIs(*scene.window, block, kBackground));
  }

  // The frame with Tick 16 drew the star at X -88, below -76, so it started again.
  for (const tStar& star : StarTable(*scene.engine)) {
    EXPECT_EQ(star.Tick, 0);
    EXPECT_EQ(star.SizeStep, 4);
    EXPECT_EQ(star.X, 200);
    EXPECT_EQ(star.Y, 150);
  }
}

}  // namespace
