#pragma once
// Where the engine drew its stars, frame by frame, so that a peer can draw the same sprites
// at the same places and sizes without running the engine inside its timed loop, and what
// the engine's window showed at a few of those frames, so the peer's result can be checked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/StarScene.h"

// A scaled sprite's top-left corner on the frame and its size in pixels.
struct SpritePlacement {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

using FrameSprites = std::vector<SpritePlacement>;

// The engine's window after one recorded frame, Width() x Height() words row after row.
struct WindowSnapshot {
  std::size_t frame;
  std::vector<std::uint32_t> pixels;
};

struct RecordedFlights {
  // One placement per star in index order, for each frame.
  std::vector<FrameSprites> frames;
  // In frame order; the last is the last frame recorded.
  std::vector<WindowSnapshot> snapshots;
};

// The sprite the engine draws for a star at (x, y) with the given size step: the picture
// scaled by sizeStep / 20, moved right and down by half its scaled size.
SpritePlacement PlaceSprite(std::int32_t x, std::int32_t y, std::int32_t sizeStep,
                            std::int32_t pictureWidth, std::int32_t pictureHeight);

// Runs frameCount more frames of the scene and records them, with a snapshot of the window
// after snapshotCount frames spread evenly over the run (the last frame among them).
RecordedFlights RecordFlights(StarScene& scene, int frameCount, int snapshotCount);
