// libFuzzer entry: decodes a call sequence from the input and runs it against the drawing
// layer and the bitmap helpers, checking the model's invariants and every pixel after every
// call. Each input runs twice from a reset layer, once relying on what the layer knows of its
// surfaces' contents and once copying every full surface whole; both must hold every pixel
// the model holds.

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
  for (const bool tracking : {true, false}) {
    ResetDrawingLayer({.copyTracking = tracking});
    try {
      RunCallSequence(data, size);
    } catch (const InvariantBroken& broken) {
      std::fprintf(stderr, "fuzz-drawing: invariant broken (copy tracking %s): %s\n",
                   tracking ? "on" : "off", broken.what());
      std::fflush(stderr);
      std::abort();
    }
  }
  ResetDrawingLayer();
  return 0;
}
