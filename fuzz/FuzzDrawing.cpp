// libFuzzer entry: decodes a call sequence from the input and runs it against the drawing
// layer and the bitmap helpers, checking the model's invariants and every pixel after every
// call. Each input runs three times from a reset layer: relying on what the layer knows of its
// surfaces' contents and lending a fresh bitmap the storage copied whole into it, copying every
// full surface whole, and copying instead of lending; each must hold every pixel the model
// holds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/RuntimeError.h"
#include "testing/DrawingCalls.h"
#include "testing/DrawingLayerState.h"

namespace {

[[noreturn]] void ThrowRuntimeError(const RuntimeError& error) { throw error; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetRuntimeErrorHandler(&ThrowRuntimeError);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const DrawingLayerOptions& options : kCheckedLayerOptions) {
    ResetDrawingLayer(options);
    try {
      RunCallSequence(data, size);
    } catch (const InvariantBroken& broken) {
      std::fprintf(stderr, "fuzz-drawing: invariant broken (copy tracking %s, lending %s): %s\n",
                   options.copyTracking ? "on" : "off", options.lending ? "on" : "off",
                   broken.what());
      std::fflush(stderr);
      std::abort();
    }
  }
  ResetDrawingLayer();
  return 0;
}
