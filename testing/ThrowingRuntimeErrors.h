#pragma once
// While alive, a run-time error throws RuntimeError instead of ending the program, so a test can
// catch it; the handler that was there before comes back at the end of the scope.

#include "runtime/RuntimeError.h"

class ThrowingRuntimeErrors {
 public:
  ThrowingRuntimeErrors();
  ~ThrowingRuntimeErrors();
  ThrowingRuntimeErrors(const ThrowingRuntimeErrors&) = delete;
  ThrowingRuntimeErrors& operator=(const ThrowingRuntimeErrors&) = delete;

 private:
  RuntimeErrorHandler mPrevious;
};
