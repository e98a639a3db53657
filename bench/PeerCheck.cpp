#include "bench/PeerCheck.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "bench/SharedScenes.h"

std::unique_ptr<QtPeer> MakePeer(PeerKind kind, const StarScene& scene) {
  if (kind == PeerKind::FullRedraw) return std::make_unique<FullRedrawPeer>(scene);
  return std::make_unique<ChangedOnlyPeer>(scene);
}

std::string CheckPeer(QtPeer& peer, const RecordedFlights& flights) {
  std::size_t frame = 0;
  for (const WindowSnapshot& snapshot : flights.snapshots) {
    for (; frame <= snapshot.frame; ++frame) peer.DrawFrame(flights.frames[frame]);
    const QImage& window = peer.Window();
    const auto width = static_cast<std::size_t>(window.width());
    if (window.format() != QImage::Format_RGB32 ||
        width * static_cast<std::size_t>(window.height()) != snapshot.pixels.size() ||
        static_cast<std::size_t>(window.bytesPerLine()) != width * sizeof(std::uint32_t)) {
      return "the peer's window is not the engine's size and format";
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(window.constBits());
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < snapshot.pixels.size(); ++i) {
      if (pixels[i] == snapshot.pixels[i]) continue;
      if (differing++ == 0) first = i;
    }
    if (differing != 0) {
      return std::to_string(differing) + " pixels differ from the engine's window after frame " +
             std::to_string(snapshot.frame) + ", the first at (" + std::to_string(first % width) +
             ", " + std::to_string(first / width) + ")";
    }
  }
  return {};
}

const std::string& SharedPeerVerdict(PeerKind kind, int width, int height) {
  static std::map<std::tuple<PeerKind, int, int>, std::string> verdicts;
  const auto key = std::make_tuple(kind, width, height);
  auto found = verdicts.find(key);
  if (found == verdicts.end()) {
    const RecordedFlights& flights = SharedFlights(width, height);
    const std::unique_ptr<QtPeer> peer = MakePeer(kind, SharedScene(width, height));
    found = verdicts.emplace(key, CheckPeer(*peer, flights)).first;
  }
  return found->second;
}
