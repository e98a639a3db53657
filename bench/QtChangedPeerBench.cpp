// The frame as a Qt program that redraws only what changed would draw it (ChangedOnlyPeer):
// the background put back where the last frame's stars were, this frame's stars drawn, on the
// engine's recorded flights. It runs only once its frames have been found equal to the
// engine's in every pixel.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/FrameSizes.h"
#include "bench/PeerCheck.h"
#include "bench/QtPeers.h"
#include "bench/SharedScenes.h"

namespace {

void BM_QtChangedPeer(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::string& verdict = SharedPeerVerdict(PeerKind::ChangedOnly, width, height);
  if (!verdict.empty()) {
    state.SkipWithError(verdict.c_str());
    return;
  }
  const RecordedFlights& flights = SharedFlights(width, height);
  // It starts on the bare background, so its first frame draws stars only; the frames after
  // that each restore and draw, whichever frame the replay wraps round to.
  ChangedOnlyPeer peer(SharedScene(width, height));

  std::size_t next = 0;
  for (auto _ : state) {
    peer.DrawFrame(flights.frames[next]);
    benchmark::DoNotOptimize(peer.Window().constBits());
    benchmark::ClobberMemory();
    next = (next + 1) % flights.frames.size();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}
BENCHMARK(BM_QtChangedPeer)->Apply(FrameSizes);

}  // namespace
