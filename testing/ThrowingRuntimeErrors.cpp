#include "testing/ThrowingRuntimeErrors.h"

namespace {

[[noreturn]] void Throw(const RuntimeError& error) { throw error; }

}  // namespace

ThrowingRuntimeErrors::ThrowingRuntimeErrors() : mPrevious(SetRuntimeErrorHandler(&Throw)) {}

ThrowingRuntimeErrors::~ThrowingRuntimeErrors() { SetRuntimeErrorHandler(mPrevious); }
