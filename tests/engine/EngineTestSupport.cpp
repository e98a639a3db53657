#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bitmap/modApiFunc.h"

namespace {

constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", value);
  return text;
}

bool Contains(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// The first pixel where wanted(x, y) holds and accepted(colour) does not, if any.
::testing::AssertionResult EveryPixelWhere(const MemoryWindow& window,
                                           const std::function<bool(int, int)>& wanted,
                                           const std::function<bool(std::uint32_t)>& accepted,
                                           const std::string& expected) {
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) {
      if (!wanted(x, y)) continue;
      const std::uint32_t actual = window.Pixels()[y * window.Width() + x] & kRgbBits;
      if (!accepted(actual)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << Hex(actual) << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryPixelWhere(const MemoryWindow& window,
                                           const std::function<bool(int, int)>& wanted,
                                           std::uint32_t colour) {
  return EveryPixelWhere(
      window, wanted, [colour](std::uint32_t actual) { return actual == colour; }, Hex(colour));
}

}  // namespace

float DrawFor(std::int32_t start, std::int32_t extent) {
  return static_cast<float>((start - 100 + 0.5) / (extent - 199));
}

std::shared_ptr<StdPicture> MakePicture(int width, int height,
                                        const std::function<std::uint32_t(int, int)>& colourAt) {
  const HBITMAP bitmap = CreateBitmap(width, height, 1, 24, nullptr);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = 0xFF000000u | colourAt(x, y);
  }
  WriteBitmapPixels(bitmap, pixels.data(), width);
  return std::make_shared<StdPicture>(bitmap);
}

std::shared_ptr<StdPicture> MakeSolidPicture(int width, int height, std::uint32_t colour) {
  return MakePicture(width, height, [colour](int, int) { return colour; });
}

std::shared_ptr<StdPicture> MakeSplitPicture(int width, int height) {
  return MakePicture(width, height,
                     [width](int x, int) { return x < width / 2 ? kLeftColour : kRightColour; });
}

void PlaceStar(tStar& star, std::int32_t x, std::int32_t y, std::int32_t distance) {
  star = tStar{.X0 = x,
               .Y0 = y - distance,
               .Slope = 0.0f,
               .Intercept = static_cast<float>(y),
               .Direction = 1,
               .Accel = 0.5f,
               .X = x,
               .Y = y - distance,
               .SizeStep = 4,
               .Tick = 0};
}

void ParkStar(tStar& star) { PlaceStar(star, -10000, -10000, 0); }

EngineScene::EngineScene(std::vector<float> draws, int width, int height)
    : random(std::move(draws)),
      window(std::make_shared<MemoryWindow>(width, height)),
      engine(std::make_unique<cStar>(random)) {
  std::fill(window->MutablePixels().begin(), window->MutablePixels().end(),
            0xFF000000u | kBackground);
}

void EngineScene::Attach(std::shared_ptr<StdPicture> picture) {
  engine->VrScreen(window);
  engine->StarPicture(std::move(picture));
}

std::uint32_t EngineScene::PixelAt(int x, int y) const {
  return window->Pixels()[y * window->Width() + x] & kRgbBits;
}

void EngineScene::Scribble() {
  std::fill(window->MutablePixels().begin(), window->MutablePixels().end(),
            0xFF000000u | kScribble);
}

::testing::AssertionResult AreaIs(const MemoryWindow& window, const RECT& area,
                                  std::uint32_t colour) {
  return EveryPixelWhere(
      window, [&area](int x, int y) { return Contains(area, x, y); }, colour);
}

::testing::AssertionResult OutsideIs(const MemoryWindow& window, const RECT& area,
                                     std::uint32_t colour) {
  return EveryPixelWhere(
      window, [&area](int x, int y) { return !Contains(area, x, y); }, colour);
}

::testing::AssertionResult NowhereIs(const MemoryWindow& window, std::uint32_t colour) {
  return EveryPixelWhere(
      window, [](int, int) { return true; },
      [colour](std::uint32_t actual) { return actual != colour; }, "anything but " + Hex(colour));
}

