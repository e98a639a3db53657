// A long run of frames, as a screen animation left on for hours makes them: nothing may pile
// up. Every frame creates a full-window surface, and every star a scaled picture and the
// transparent copy's surfaces, so a single handle or buffer kept per frame shows at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "drawing/DrawingLayer.h"
#include "engine/cStar.h"
#include "platform/ResourcePicture.h"
#include "testing/MemoryWindow.h"
#include "testing/SeededRandomSource.h"
#include "testing/StarTable.h"
#include "tests/soak/ResidentMemory.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int32_t kStars = 20;
constexpr int kFrames = 100'000;
// Allocators and caches settle during the first frames; memory is measured after them.
constexpr int kWarmUpFrames = 2'000;
constexpr int kSampleEveryFrames = 1'000;
constexpr std::int64_t kResidentGrowthLimitBytes = 2 * 1024 * 1024;
// At the slowest speed a star leaves a 640 x 480 window within about 150 frames. One that
// never left would, over hours, run its Tick into the overflow error.
constexpr std::int32_t kTickLimit = 1'000;
constexpr std::uint32_t kSeed = 20240501u;

// AddressSanitizer holds freed blocks in its quarantine (256 MiB by default) and keeps what
// the quarantine hands back, so under it the resident size grows with the sanitizer's
// bookkeeping, not the program's. The objects are still counted there; memory is measured in
// the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsTheProgramsOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeIsTheProgramsOwn = false;
#else
constexpr bool kResidentSizeIsTheProgramsOwn = true;
#endif
#else
constexpr bool kResidentSizeIsTheProgramsOwn = true;
#endif

struct SoakCase {
  const char* name;
  int pictureNumber;
  std::int32_t speed;
};

// Keeps the test names CTest sees stable: by default GoogleTest prints the case's bytes,
// pointer included.
void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.name; }

class PaintStarSoak : public ::testing::TestWithParam<SoakCase> {};

bool AnyPixelLit(const MemoryWindow& window) {
  return std::any_of(window.Pixels().begin(), window.Pixels().end(),
                     [](std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) != 0; });
}

TEST_P(PaintStarSoak, ObjectsAndResidentMemoryStayFlat) {
  const SoakCase& soak = GetParam();
  const int liveBefore = GetLiveObjectCount();
  {
    SeededRandomSource random(kSeed);
    auto window = std::make_shared<MemoryWindow>(kWidth, kHeight);
    // Declared after the window and the source, so its teardown runs while they exist.
    cStar engine(random);
    engine.StarsNumber(kStars);
    engine.Speed(soak.speed);
    engine.VrScreen(window);
    engine.StarPicture(LoadResPicture(soak.pictureNumber));
    engine.MaskColor(0);
    // The picture, the background bitmap, its context and the window context: what lives
    // for the whole show.
    const int liveAttached = GetLiveObjectCount();
    ASSERT_EQ(liveAttached, liveBefore + 4);

    std::int64_t residentAfterWarmUp = -1;
    std::int64_t residentPeak = -1;
    int residentPeakFrame = 0;
    std::int32_t tickPeak = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
      engine.PaintStar();
      // Nothing outlives a frame, so not even the warm-up may leave an object behind.
      ASSERT_EQ(GetLiveObjectCount(), liveAttached) << "after frame " << frame;
      for (const tStar& star : StarTable(engine)) tickPeak = std::max(tickPeak, star.Tick);

      if (frame == kWarmUpFrames) {
        residentAfterWarmUp = ResidentBytes();
        ASSERT_GT(residentAfterWarmUp, 0) << "/proc/self/statm gives no resident size";
      } else if (frame > kWarmUpFrames && frame % kSampleEveryFrames == 0) {
        const std::int64_t resident = ResidentBytes();
        if (resident > residentPeak) {
          residentPeak = resident;
          residentPeakFrame = frame;
        }
      }
    }

    RecordProperty("ResidentAfterWarmUpBytes", std::to_string(residentAfterWarmUp));
    RecordProperty("ResidentPeakBytes", std::to_string(residentPeak));
    if (kResidentSizeIsTheProgramsOwn) {
      EXPECT_LE(residentPeak - residentAfterWarmUp, kResidentGrowthLimitBytes)
          << "resident memory grew from " << residentAfterWarmUp
          << " bytes after the warm-up to " << residentPeak << " bytes at frame "
          << residentPeakFrame;
    }
    EXPECT_LT(tickPeak, kTickLimit) << "a star stopped leaving the window";
    EXPECT_EQ(window->WriteCount(), kFrames) << "every frame reaches the window once";
    // The window and the background are black: a lit pixel is a star, so the run drew some.
    EXPECT_TRUE(AnyPixelLit(*window)) << "no star was drawn; the run proves nothing";
  }
  EXPECT_EQ(GetLiveObjectCount(), liveBefore) << "the engine's teardown left objects behind";
}

INSTANTIATE_TEST_SUITE_P(
    Soak, PaintStarSoak,
    ::testing::Values(SoakCase{"SunAtDefaultSpeed", 102, 10},
                      // The fastest speed restarts stars every few frames, so the reset path
                      // runs as often as the drawing path.
                      SoakCase{"FigureAtTopSpeed", 101, 30}),
    [](const ::testing::TestParamInfo<SoakCase>& info) { return info.param.name; });

}  // namespace
