#pragma once
// Whether a Qt peer draws exactly the engine's frames: the peer replays the recorded flights
// from their first frame, and at every frame the recording kept a snapshot of, its window is
// compared with the engine's, every pixel of it.

#include <memory>
#include <string>

#include "bench/QtPeers.h"
#include "bench/StarFlights.h"
#include "bench/StarScene.h"

enum class PeerKind { FullRedraw, ChangedOnly };

// A fresh peer of that kind on the scene.
std::unique_ptr<QtPeer> MakePeer(PeerKind kind, const StarScene& scene);

// Empty when every compared frame is equal, otherwise what differed and where first.
std::string CheckPeer(QtPeer& peer, const RecordedFlights& flights);

// CheckPeer's verdict for a fresh peer of that kind on the shared scene of that size, worked
// out the first time it is asked for and kept: the replay costs seconds at the largest size,
// and Google Benchmark calls each benchmark function many times.
const std::string& SharedPeerVerdict(PeerKind kind, int width, int height);
