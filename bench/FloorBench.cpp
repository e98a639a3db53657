// The least any frame can cost: the background copied into the frame and the frame copied to
// the window, each one plain memcpy of the whole surface.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/FrameSizes.h"

namespace {

void BM_Floor(benchmark::State& state) {
  const auto pixels = static_cast<std::size_t>(state.range(0) * state.range(1));
  const std::vector<std::uint32_t> background(pixels, 0xff000000u);
  std::vector<std::uint32_t> frame(pixels, 0xff000000u);
  std::vector<std::uint32_t> window(pixels, 0xff000000u);
  const std::size_t bytes = pixels * sizeof(std::uint32_t);
  for (auto _ : state) {
    std::memcpy(frame.data(), background.data(), bytes);
    benchmark::ClobberMemory();
    std::memcpy(window.data(), frame.data(), bytes);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_Floor)->Apply(FrameSizes);

}  // namespace
