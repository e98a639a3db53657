// The frame as a Qt program without our drawing layer would draw it, on the engine's recorded
// flights: BM_QPainterPeer redraws the whole frame (FullRedrawPeer), BM_QtChangedPeer only
// what the stars changed (ChangedOnlyPeer). Each runs only once its kind of peer has been found
// to draw the engine's frames pixel for pixel.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/FrameSizes.h"
#include "bench/PeerCheck.h"
#include "bench/QtPeers.h"
#include "bench/SharedScenes.h"

namespace {

void TimePeer(benchmark::State& state, PeerKind kind) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::string& verdict = SharedPeerVerdict(kind, width, height);
  if (!verdict.empty()) {
    state.SkipWithError(verdict.c_str());
    return;
  }
  const RecordedFlights& flights = SharedFlights(width, height);
  // A changed-only peer starts on the bare background, so its first frame draws stars only;
  // every frame after that restores and draws, whichever frame the replay wraps round to.
  const std::unique_ptr<QtPeer> peer = MakePeer(kind, SharedScene(width, height));

  std::size_t next = 0;
  for (auto _ : state) {
    peer->DrawFrame(flights.frames[next]);
    benchmark::DoNotOptimize(peer->Window().constBits());
    benchmark::ClobberMemory();
    next = (next + 1) % flights.frames.size();
  }
  state.SetBytesProcessed(FrameBytes(state) * state.iterations());
}

void BM_QPainterPeer(benchmark::State& state) { TimePeer(state, PeerKind::FullRedraw); }
void BM_QtChangedPeer(benchmark::State& state) { TimePeer(state, PeerKind::ChangedOnly); }

BENCHMARK(BM_QPainterPeer)->Apply(FrameSizes);
BENCHMARK(BM_QtChangedPeer)->Apply(FrameSizes);

}  // namespace
