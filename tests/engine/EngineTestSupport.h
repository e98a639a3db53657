#pragma once
// What the engine tests share: a scene of a memory window, a scripted random source and an
// engine; pictures drawn in memory; star placement; pixel checks on the window; and a guard
// that turns run-time errors into exceptions.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "drawing/Picture.h"
#include "engine/cStar.h"
#include "testing/MemoryWindow.h"
#include "testing/ThrowingRuntimeErrors.h"
#include "tests/engine/ScriptedRandomSource.h"

// Prints a table row as its name, in test listings and failure messages, rather than as its
// bytes. A test file brings it into the namespace of its rows with `using ::PrintTo;`.
template <class Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Colours as the window stores them, without the alpha byte (0xRRGGBB).
constexpr std::uint32_t kBackground = 0x203040u;
constexpr std::uint32_t kScribble = 0x5A5A5Au;
constexpr std::uint32_t kStarColour = 0xFFCC00u;
constexpr std::uint32_t kLeftColour = 0xFF0000u;   // RGB(255, 0, 0)
constexpr std::uint32_t kRightColour = 0x0000FFu;  // RGB(0, 0, 255)

// The draw r that makes floor(r * (extent - 199) + 100) equal start, taken from the middle of
// its interval so float rounding cannot tip it over.
float DrawFor(std::int32_t start, std::int32_t extent);

// A 24-bit picture whose pixel (x, y) is colourAt(x, y), in 0xRRGGBB.
std::shared_ptr<StdPicture> MakePicture(int width, int height,
                                        const std::function<std::uint32_t(int, int)>& colourAt);
std::shared_ptr<StdPicture> MakeSolidPicture(int width, int height, std::uint32_t colour);
// Left half kLeftColour, right half kRightColour.
std::shared_ptr<StdPicture> MakeSplitPicture(int width, int height);

// Sets a star so that its next frame, at Tick 0, puts it at (x, y) having travelled distance:
// horizontal line y, start distance above it.
void PlaceStar(tStar& star, std::int32_t x, std::int32_t y, std::int32_t distance);
// Sets a star far off the window, where its sprite is clipped away entirely.
void ParkStar(tStar& star);

// The window filled with kBackground, the engine on a scripted source. The engine is declared
// last so that its teardown runs while the window and the source still exist.
struct EngineScene {
  explicit EngineScene(std::vector<float> draws, int width = 800, int height = 600);
  // VrScreen on the window, then the picture.
  void Attach(std::shared_ptr<StdPicture> picture);
  std::uint32_t PixelAt(int x, int y) const;
  void Scribble();  // fills the window with kScribble

  ScriptedRandomSource random;
  std::shared_ptr<MemoryWindow> window;
  std::unique_ptr<cStar> engine;
};

// Every pixel of area (clipped to the window) is colour.
::testing::AssertionResult AreaIs(const MemoryWindow& window, const RECT& area,
                                  std::uint32_t colour);
// Every pixel of the window outside area is colour.
::testing::AssertionResult OutsideIs(const MemoryWindow& window, const RECT& area,
                                     std::uint32_t colour);

// No pixel of the window is colour.
::testing::AssertionResult NowhereIs(const MemoryWindow& window, std::uint32_t colour);
