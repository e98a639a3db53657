#pragma once
// The scene every frame benchmark draws: a memory window of the benchmark's size showing a
// black surface with a red hint band, and the real engine attached to it with 20 stars of
// picture 102 at speed 10, mask colour 0. The constructor runs enough frames that the stars
// are spread over every stage of their flight rather than all fresh.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cStar.h"
#include "testing/MemoryWindow.h"
#include "testing/SeededRandomSource.h"
#include "testing/StarTable.h"

class StarScene {
 public:
  static constexpr int kStarCount = 20;
  static constexpr int kSpeed = 10;
  static constexpr int kPictureNumber = 102;
  static constexpr int kWarmUpFrames = 300;

  StarScene(int width, int height);

  void PaintStar() { mEngine->PaintStar(); }

  const MemoryWindow& Window() const { return *mWindow; }
  const std::vector<tStar>& Stars() const { return StarTable(*mEngine); }
  // What the window showed when the engine took its still image.
  const std::vector<std::uint32_t>& Background() const { return mBackground; }
  // The picture's pixels in Format_RGB32 words, row after row, PictureWidth() to a row.
  const std::vector<std::uint32_t>& PicturePixels() const { return mPicturePixels; }
  int PictureWidth() const { return mPictureWidth; }
  int PictureHeight() const { return mPictureHeight; }

 private:
  SeededRandomSource mRandom{20240611u};
  std::shared_ptr<MemoryWindow> mWindow;
  std::shared_ptr<StdPicture> mPicture;
  std::vector<std::uint32_t> mBackground;
  std::vector<std::uint32_t> mPicturePixels;
  int mPictureWidth = 0;
  int mPictureHeight = 0;
  // Last, so the engine's teardown runs while the window and the random source still exist.
  std::unique_ptr<cStar> mEngine;
};
