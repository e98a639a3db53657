// The changed-only floor: per frame, a memcpy of every row of the last frame's sprite blocks
// and of this frame's (each clipped to the frame), from the background into the window, on
// the engine's recorded flights. Any frame that redraws only what its stars changed moves at
// least these bytes; where they come from does not matter to the floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "bench/FrameSizes.h"
#include "bench/SharedScenes.h"
#include "testing/PixelWords.h"

namespace {

// A block clipped to the frame: its first word and its size.
struct Block {
  std::size_t offset;
  std::size_t rowBytes;
  std::size_t rows;
};

void AddClipped(std::vector<Block>& blocks, const SpritePlacement& sprite, int width,
                int height) {
  const long long left = std::max<long long>(sprite.left, 0);
  const long long top = std::max<long long>(sprite.top, 0);
  const long long right = std::min<long long>(static_cast<long long>(sprite.left) + sprite.width,
                                              width);
  const long long bottom =
      std::min<long long>(static_cast<long long>(sprite.top) + sprite.height, height);
  if (left >= right || top >= bottom) return;
  blocks.push_back(Block{static_cast<std::size_t>(top * width + left),
                         static_cast<std::size_t>(right - left) * sizeof(std::uint32_t),
                         static_cast<std::size_t>(bottom - top)});
}

// For each recorded frame, the blocks of the frame before it (the last, for the first) and
// its own.
std::vector<std::vector<Block>> ChangedBlocks(const std::vector<FrameSprites>& frames, int width,
                                              int height) {
  std::vector<std::vector<Block>> changed(frames.size());
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    const FrameSprites& last = frames[(frame + frames.size() - 1) % frames.size()];
    for (const SpritePlacement& sprite : last) AddClipped(changed[frame], sprite, width, height);
    for (const SpritePlacement& sprite : frames[frame]) {
      AddClipped(changed[frame], sprite, width, height);
    }
  }
  return changed;
}

void BM_ChangedFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::vector<std::vector<Block>> changed =
      ChangedBlocks(SharedFlights(width, height).frames, width, height);
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const PixelWords background(pixels, 0xff000000u);
  PixelWords window(pixels, 0xff000000u);
  if (background.empty() || window.empty()) throw std::bad_alloc();

  std::size_t next = 0;
  for (auto _ : state) {
    for (const Block& block : changed[next]) {
      const std::uint32_t* from = background.data() + block.offset;
      std::uint32_t* to = window.data() + block.offset;
      for (std::size_t row = 0; row < block.rows; ++row) {
        std::memcpy(to, from, block.rowBytes);
        from += width;
        to += width;
      }
    }
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
    next = (next + 1) % changed.size();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_ChangedFloor)->Apply(FrameSizes);

}  // namespace
