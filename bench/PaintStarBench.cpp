// One frame of the real engine on an in-memory window.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/FrameSizes.h"
#include "bench/SharedScenes.h"
#include "drawing/DrawingLayer.h"

namespace {

void BM_PaintStar(benchmark::State& state) {
  StarScene& scene =
      SharedScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int liveBefore = GetLiveObjectCount();
  const int writesBefore = scene.Window().WriteCount();
  for (auto _ : state) {
    scene.PaintStar();
    benchmark::ClobberMemory();
  }
  // A frame that never reached the window, or left objects behind, is not the frame we mean
  // to time.
  const std::int64_t framesShown = scene.Window().WriteCount() - writesBefore;
  if (framesShown != state.iterations()) {
    state.SkipWithError("PaintStar did not present one frame per call");
  } else if (GetLiveObjectCount() != liveBefore) {
    state.SkipWithError("PaintStar left drawing objects alive");
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_PaintStar)->Apply(FrameSizes);

}  // namespace
