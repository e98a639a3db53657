// Random call sequences from the generator the fuzzer uses, checked against the same model:
// after every call every pixel of every surface, the live objects and the windows' writes. Each
// sequence runs with copy tracking on and off, and with lending off. Set STARWARP_CALLS_SEED to run one seed alone,
// with FUZZ_DRAWING_TRACE set to print its calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/CallChoices.h"
#include "testing/DrawingCalls.h"
#include "testing/DrawingLayerState.h"
#include "testing/ThrowingRuntimeErrors.h"

namespace {

constexpr unsigned kSeeds = 1000;
constexpr std::size_t kBytesPerSequence = 4096;

void RunSeed(unsigned seed) {
  const std::vector<std::uint8_t> bytes = SeededChoiceBytes(seed, kBytesPerSequence);
  for (const DrawingLayerOptions& options : kCheckedLayerOptions) {
    ResetDrawingLayer(options);
    try {
      RunCallSequence(bytes.data(), bytes.size());
    } catch (const InvariantBroken& broken) {
      ADD_FAILURE() << "STARWARP_CALLS_SEED=" << seed << " (copy tracking "
                    << (options.copyTracking ? "on" : "off") << ", lending "
                    << (options.lending ? "on" : "off") << "): " << broken.what();
    }
  }
  ResetDrawingLayer();
}

TEST(RandomCalls, EveryPixelMatchesTheModelAfterEveryCall) {
  ThrowingRuntimeErrors errors;
  if (const char* one = std::getenv("STARWARP_CALLS_SEED")) {
    RunSeed(static_cast<unsigned>(std::stoul(one)));
    return;
  }
  for (unsigned seed = 1; seed <= kSeeds && !HasFailure(); ++seed) RunSeed(seed);
}

}  // namespace
