#include "bench/SharedScenes.h"

#include <map>
#include <memory>
#include <utility>

namespace {

using FrameSize = std::pair<int, int>;

std::map<FrameSize, std::unique_ptr<StarScene>> mScenes;
std::map<FrameSize, RecordedFlights> mFlights;

}  // namespace

StarScene& SharedScene(int width, int height) {
  std::unique_ptr<StarScene>& scene = mScenes[{width, height}];
  if (!scene) scene = std::make_unique<StarScene>(width, height);
  return *scene;
}

const RecordedFlights& SharedFlights(int width, int height) {
  auto found = mFlights.find({width, height});
  if (found == mFlights.end()) {
    found = mFlights.emplace(FrameSize{width, height},
                             RecordFlights(SharedScene(width, height), kRecordedFrames,
                                           kRecordedSnapshots))
                .first;
  }
  return found->second;
}

void ReleaseSharedScenes() {
  mFlights.clear();
  mScenes.clear();
}
