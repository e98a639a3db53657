// How much of the frame stays resident: the real engine on an in-memory window, its resident
// memory read from /proc/self/status before the scene is made and after it has drawn frames.
// The scene holds three screen-sized images whose every pixel is written (the window, the
// scene's copy of what it showed, the engine's background); the frame borrows the
// background's storage, so its own screen-sized storage should never become resident.
//
//   starwarp-resident-check [--copy] [width height]
//
// Prints the resident growth in screens; exit status 1 when it reaches three and a half
// screens, so the frame's storage (or much of it) became resident. With --copy the
// layer copies instead of lending, for a figure to set against: that check is expected to fail.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/StarScene.h"
#include "testing/DrawingLayerState.h"

namespace {

constexpr int kFrames = 120;
constexpr double kMostScreens = 3.5;

// VmRSS of this process in bytes; 0 when it cannot be read.
long long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool copy = argc > 1 && std::string(argv[1]) == "--copy";
  const int first = copy ? 2 : 1;
  const int width = argc > first + 1 ? std::atoi(argv[first]) : 1920;
  const int height = argc > first + 1 ? std::atoi(argv[first + 1]) : 1080;
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: starwarp-resident-check [--copy] [width height]\n");
    return 2;
  }
  ResetDrawingLayer({.copyTracking = true, .lending = !copy});
  // A small scene first, so what loading the picture and the engine's first frames take once
  // is resident before the count starts.
  { StarScene warmUp(64, 64); }
  const long long before = ResidentBytes();
  StarScene scene(width, height);
  for (int frame = 0; frame < kFrames; ++frame) scene.PaintStar();
  const long long after = ResidentBytes();
  if (before == 0 || after == 0) {
    std::fprintf(stderr, "VmRSS could not be read\n");
    return 2;
  }
  const double screen = static_cast<double>(width) * height * 4.0;
  const double screens = static_cast<double>(after - before) / screen;
  std::printf("%s %dx%d: resident %.1f MB before the scene, %.1f MB after %d frames: %.2f screens "
              "grown (at most %.1f)\n",
              copy ? "copying" : "lending", width, height, before / 1048576.0, after / 1048576.0,
              StarScene::kWarmUpFrames + kFrames, screens, kMostScreens);
  return screens < kMostScreens ? 0 : 1;
}
