// The frame redrawn whole with QPainter, as a Qt program without our drawing layer would draw
// it (FullRedrawPeer), on the engine's recorded flights. It runs only once its frames have
// been found equal to the engine's in every pixel.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/FrameSizes.h"
#include "bench/PeerCheck.h"
#include "bench/QtPeers.h"
#include "bench/SharedScenes.h"

namespace {

void BM_QPainterPeer(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::string& verdict = SharedPeerVerdict(PeerKind::FullRedraw, width, height);
  if (!verdict.empty()) {
    state.SkipWithError(verdict.c_str());
    return;
  }
  const RecordedFlights& flights = SharedFlights(width, height);
  FullRedrawPeer peer(SharedScene(width, height));

  std::size_t next = 0;
  for (auto _ : state) {
    peer.DrawFrame(flights.frames[next]);
    benchmark::DoNotOptimize(peer.Window().constBits());
    benchmark::ClobberMemory();
    next = (next + 1) % flights.frames.size();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_QPainterPeer)->Apply(FrameSizes);

}  // namespace
