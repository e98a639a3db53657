#include "bench/StarFlights.h"

#include "runtime/CheckedMath.h"

SpritePlacement PlaceSprite(std::int32_t x, std::int32_t y, std::int32_t sizeStep,
                            std::int32_t pictureWidth, std::int32_t pictureHeight) {
  const float scale = static_cast<float>(sizeStep / 20.0);
  const double scaledWidth = static_cast<double>(scale) * pictureWidth;
  const double scaledHeight = static_cast<double>(scale) * pictureHeight;
  return SpritePlacement{x + RoundToInt32(scaledWidth / 2), y + RoundToInt32(scaledHeight / 2),
                         RoundToInt32(scaledWidth), RoundToInt32(scaledHeight)};
}

RecordedFlights RecordFlights(StarScene& scene, int frameCount, int snapshotCount) {
  RecordedFlights recorded;
  recorded.frames.reserve(static_cast<std::size_t>(frameCount));
  std::vector<tStar> before = scene.Stars();
  int snapshotsTaken = 0;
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
    recorded.frames.push_back(std::move(sprites));
    before = after;
    // Frame (k + 1) * frameCount / snapshotCount - 1 for the k-th snapshot.
    if (snapshotsTaken < snapshotCount &&
        static_cast<long long>(frame + 1) * snapshotCount >=
            static_cast<long long>(snapshotsTaken + 1) * frameCount) {
      recorded.snapshots.push_back(
          WindowSnapshot{static_cast<std::size_t>(frame), scene.Window().Pixels()});
      ++snapshotsTaken;
    }
  }
  return recorded;
}
