// libFuzzer entry: decodes a call sequence from the input and runs it against the drawing
// layer and the bitmap helpers, checking the model's invariants after every call.

#include <cstddef>
#include <cstdint>

#include "fuzz/DrawingCalls.h"
#include "runtime/RuntimeError.h"

namespace {

// Long enough for a context, a few bitmaps and transfers between them; short enough that
// every input runs in well under a millisecond.
constexpr int kMaxCalls = 256;

[[noreturn]] void ThrowRuntimeError(const RuntimeError& error) { throw error; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetRuntimeErrorHandler(&ThrowRuntimeError);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzChoices choices(data, size);
  FuzzSession session;
  session.model.AddWindow(choices.Below(40) + 1, choices.Below(40) + 1, choices.Position(),
                          choices.Position());
  for (int call = 0; call < kMaxCalls && !choices.Empty(); ++call) RunOneCall(session, choices);
  session.model.Teardown();
  return 0;
}
