#include "bench/StarScene.h"

#include <algorithm>

#include "bitmap/modBitmap.h"
#include "drawing/DrawingLayer.h"
#include "platform/ResourcePicture.h"

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kRed = 0xffff0000u;

// A solid band where the screen window's hint stands: 2565 x 315 twips at (60, 60) twips.
void PaintHintBand(MemoryWindow& window) {
  constexpr int kLeft = 4, kTop = 4, kBandWidth = 171, kBandHeight = 21;
  auto& pixels = window.MutablePixels();
  std::fill(pixels.begin(), pixels.end(), kBlack);
  const int right = std::min(window.Width(), kLeft + kBandWidth);
  const int bottom = std::min(window.Height(), kTop + kBandHeight);
  for (int y = kTop; y < bottom; ++y) {
    std::fill(pixels.begin() + y * window.Width() + kLeft,
              pixels.begin() + y * window.Width() + right, kRed);
  }
}

}  // namespace

StarScene::StarScene(int width, int height)
    : mWindow(std::make_shared<MemoryWindow>(width, height)),
      mPicture(LoadResPicture(kPictureNumber)),
      mEngine(std::make_unique<cStar>(mRandom)) {
  PaintHintBand(*mWindow);
  mBackground = mWindow->Pixels();

  const BitmapSize size = GetBitmapSize(mPicture->Handle());
  mPictureWidth = size.width;
  mPictureHeight = size.height;
  mPicturePixels.resize(static_cast<std::size_t>(size.width) *
                        static_cast<std::size_t>(size.height));
  ReadBitmapPixels(mPicture->Handle(), mPicturePixels.data(), size.width);

  mEngine->StarsNumber(kStarCount);
  mEngine->Speed(kSpeed);
  mEngine->VrScreen(mWindow);
  mEngine->StarPicture(mPicture);
  mEngine->MaskColor(0);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) mEngine->PaintStar();
}
