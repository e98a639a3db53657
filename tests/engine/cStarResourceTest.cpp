// What the engine holds: its surfaces per frame, at attach and at teardown, counted through
// the drawing layer's live objects.

#include <gtest/gtest.h>

#include <memory>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ::PrintTo;

struct PictureCase {
  const char* name;
  bool withPicture;
};

class FrameResources : public testing::TestWithParam<PictureCase> {};

TEST_P(FrameResources, EachFrameWritesOnceAndFreesWhatItMade) {
  const int liveAtStart = GetLiveObjectCount();
  {
    // Forty frames take every star through restarts, on both sides of the centre.
    EngineScene scene({0.3f, 0.6f, 0.9f, 0.1f});
    scene.engine->StarsNumber(20);
    scene.engine->VrScreen(scene.window);
    if (GetParam().withPicture) scene.engine->StarPicture(MakeSolidPicture(38, 38, kStarColour));
    const int liveAttached = GetLiveObjectCount();
    for (int frame = 1; frame <= 40; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      scene.engine->PaintStar();
      EXPECT_EQ(scene.window->WriteCount(), frame);
      EXPECT_EQ(GetLiveObjectCount(), liveAttached);
    }
  }
  // The scene dropped its engine, and with it the only reference to the picture.
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

INSTANTIATE_TEST_SUITE_P(cStar, FrameResources,
                         testing::Values(PictureCase{"WithPicture", true},
                                         PictureCase{"WithoutPicture", false}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return info.param.name;
                         });

TEST_P(FrameResources, TeardownOfAnEngineNeverAttachedReleasesNothing) {
  const int liveAtStart = GetLiveObjectCount();
  {
    EngineScene scene({0.5f});
    if (GetParam().withPicture) scene.engine->StarPicture(MakeSolidPicture(38, 38, kStarColour));
    scene.engine->StarsNumber(7);
    scene.engine->Speed(12);
    scene.engine->MaskColor(RGB(1, 2, 3));
    scene.engine.reset();
    EXPECT_EQ(scene.window->WriteCount(), 0);
  }
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

struct ReattachCase {
  const char* name;
  bool sameWindow;
};

class SecondAttach : public testing::TestWithParam<ReattachCase> {};

TEST_P(SecondAttach, ReleasesTheFirstAndResizesTheTable) {
  const int liveAtStart = GetLiveObjectCount();
  {
    EngineScene scene({0.5f});
    auto other = std::make_shared<MemoryWindow>(640, 480);
    const std::shared_ptr<MemoryWindow> second = GetParam().sameWindow ? scene.window : other;
    scene.Attach(MakeSolidPicture(38, 38, kStarColour));
    const int liveAttachedOnce = GetLiveObjectCount();

    scene.engine->StarsNumber(8);
    scene.engine->VrScreen(second);
    EXPECT_EQ(GetLiveObjectCount(), liveAttachedOnce);
    EXPECT_EQ(StarTable(*scene.engine).size(), 8u);
    // 0.5 draws the middle of the second window: floor(0.5 * 441 + 100) and so on.
    EXPECT_EQ(StarTable(*scene.engine)[7].X0, second->Width() / 2);

    const int firstWrites = scene.window->WriteCount();
    const int secondWrites = second->WriteCount();
    scene.engine->PaintStar();
    EXPECT_EQ(second->WriteCount(), secondWrites + 1);
    if (!GetParam().sameWindow) {
      EXPECT_EQ(scene.window->WriteCount(), firstWrites);
    }
  }
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

INSTANTIATE_TEST_SUITE_P(cStar, SecondAttach,
                         testing::Values(ReattachCase{"SameWindow", true},
                                         ReattachCase{"OtherWindow", false}),
                         [](const testing::TestParamInfo<ReattachCase>& info) {
                           return info.param.name;
                         });

TEST(cStarResources, NullWindowAttachesToNothing) {
  const int liveAtStart = GetLiveObjectCount();
  {
    EngineScene scene({0.5f});
    scene.engine->VrScreen(nullptr);
    scene.engine->StarPicture(MakeSolidPicture(38, 38, kStarColour));
    scene.engine->PaintStar();
    EXPECT_EQ(scene.window->WriteCount(), 0);
  }
  EXPECT_EQ(GetLiveObjectCount(), liveAtStart);
}

}  // namespace
