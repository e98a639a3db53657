#include "bench/StarFlights.h"

#include "platform/CheckedMath.h"

SpritePlacement PlaceSprite(std::int32_t x, std::int32_t y, std::int32_t sizeStep,
                            std::int32_t pictureWidth, std::int32_t pictureHeight) {
  const float scale = static_cast<float>(sizeStep / 20.0);
  const double scaledWidth = static_cast<double>(scale) * pictureWidth;
  const double scaledHeight = static_cast<double>(scale) * pictureHeight;
  return SpritePlacement{x + RoundToInt32(scaledWidth / 2), y + RoundToInt32(scaledHeight / 2),
                         RoundToInt32(scaledWidth), RoundToInt32(scaledHeight)};
}

std::vector<FrameSprites> RecordFlights(StarScene& scene, int frameCount) {
  std::vector<FrameSprites> frames;
  frames.reserve(static_cast<std::size_t>(frameCount));
  std::vector<tStar> before = scene.Stars();
  for (int frame = 0; frame < frameCount; ++frame) {
    scene.PaintStar();
    const std::vector<tStar>& after = scene.Stars();
    FrameSprites sprites;
    sprites.reserve(after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      // A star that left the area in this frame has been reset, so its drawn place is gone.
      // Leaving the area puts the whole sprite off the frame, so it is drawn just past the
      // right edge at its last size: scaled and keyed like the rest, and clipped away.
      const bool wasReset = after[i].Tick == 0;
      const tStar& shown = wasReset ? before[i] : after[i];
      const std::int32_t x = wasReset ? scene.Window().Width() + 1 : shown.X;
      const std::int32_t sizeStep = shown.SizeStep < 6 ? 6 : shown.SizeStep;
      sprites.push_back(PlaceSprite(x, shown.Y, sizeStep, scene.PictureWidth(),
                                    scene.PictureHeight()));
    }
    frames.push_back(std::move(sprites));
    before = after;
  }
  return frames;
}
