// The full-redraw floor: one memcpy of one whole frame, the background into the window, on
// storage aligned as the drawing layer's is. Any frame that redraws everything costs at least
// this.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "bench/FrameSizes.h"
#include "testing/PixelWords.h"

namespace {

void BM_Floor(benchmark::State& state) {
  const auto pixels = static_cast<std::size_t>(state.range(0) * state.range(1));
  const PixelWords background(pixels, 0xff000000u);
  PixelWords window(pixels, 0xff000000u);
  if (background.empty() || window.empty()) throw std::bad_alloc();
  const std::size_t bytes = pixels * sizeof(std::uint32_t);
  for (auto _ : state) {
    std::memcpy(window.data(), background.data(), bytes);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_Floor)->Apply(FrameSizes);

}  // namespace
