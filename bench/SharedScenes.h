#pragma once
// One warmed-up scene, and one recording of its flights, per frame size, shared by every run
// of every benchmark at that size: Google Benchmark calls a benchmark function several times
// (to settle the iteration count, then once per repetition), and warming a scene up costs
// hundreds of frames. main releases them, while the drawing layer still exists.

#include "bench/StarFlights.h"
#include "bench/StarScene.h"

StarScene& SharedScene(int width, int height);

// kRecordedFrames frames of the shared scene's flights, recorded once, with
// kRecordedSnapshots snapshots of the engine's window among them.
const RecordedFlights& SharedFlights(int width, int height);

// Long enough for every star to fly several whole flights, so a replay is not dominated by
// one stage of them.
constexpr int kRecordedFrames = 512;
// Each snapshot of a 3840 x 2160 window holds 33 MB.
constexpr int kRecordedSnapshots = 4;

// Tears every shared scene down; call before main returns.
void ReleaseSharedScenes();
