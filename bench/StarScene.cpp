#include "bench/StarScene.h"

#include <algorithm>

#include "bitmap/modBitmap.h"
#include "drawing/DrawingLayer.h"
#include "platform/ResourcePicture.h"

namespace {

constexpr std::uint32_t Black = 0xff000000u;
constexpr std::uint32_t Red = 0xffff0000u;

// A solid band where the screen window's hint stands: 2565 x 315 twips at (60, 60) twips.
void PaintHintBand(MemoryWindow& window) {
  constexpr int Left = 4, Top = 4, BandWidth = 171, BandHeight = 21;
  auto& pixels = window.MutablePixels();
  std::fill(pixels.begin(), pixels.end(), Black);
  const int right = std::min(window.Width(), Left + BandWidth);
  const int bottom = std::min(window.Height(), Top + BandHeight);
  for (int y = Top; y < bottom; ++y) {
    std::fill(pixels.begin() + y * window.Width() + Left,
              pixels.begin() + y * window.Width() + right, Red);
  }
}

}  // namespace

StarScene::StarScene(int width, int height)
    : mWindow(std::make_shared<MemoryWindow>(width, height)),
      mPicture(LoadResPicture(PictureNumber)),
      mEngine(std::make_unique<cStar>(mRandom)) {
  PaintHintBand(*mWindow);
  mBackground = mWindow->Pixels();

  const BitmapSize size = GetBitmapSize(mPicture->Handle());
  mPictureWidth = size.width;
  mPictureHeight = size.height;
  mPicturePixels.resize(static_cast<std::size_t>(size.width) *
                        static_cast<std::size_t>(size.height));
  ReadBitmapPixels(mPicture->Handle(), mPicturePixels.data(), size.width);

  mEngine->StarsNumber(StarCount);
  mEngine->Speed(Speed);
  mEngine->VrScreen(mWindow);
  mEngine->StarPicture(mPicture);
  mEngine->MaskColor(0);
  for (int frame = 0; frame < WarmUpFrames; ++frame) mEngine->PaintStar();
}
