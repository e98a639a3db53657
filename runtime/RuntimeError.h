#pragma once
// The program's run-time error: an overflow, a subscript out of range, a missing resource.
// Raising one hands the report to the reporter and ends the program with a non-zero status;
// nothing handles it. Tests install a handler that throws the error instead, so they can catch
// it.

#include <cstdint>
#include <stdexcept>
#include <string>

enum class RuntimeErrorCode : std::int32_t {
  Overflow = 6,
  SubscriptOutOfRange = 9,
  InvalidProcedureCall = 5,
  ResourceNotFound = 326,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(RuntimeErrorCode code, const std::string& message);
  RuntimeErrorCode code() const { return mCode; }

 private:
  RuntimeErrorCode mCode;
};

// A handler may throw the error or end the program; if it returns, the program ends anyway.
using RuntimeErrorHandler = void (*)(const RuntimeError&);

// The default handler writes the report to standard error, hands it to the reporter, and exits
// with status 1.
RuntimeErrorHandler SetRuntimeErrorHandler(RuntimeErrorHandler handler);  // returns the previous

// Shows the report to the user, after it has gone to standard error; it must return. None at
// first. The desktop side installs one that shows a message box.
using RuntimeErrorReporter = void (*)(const RuntimeError&);
RuntimeErrorReporter SetRuntimeErrorReporter(RuntimeErrorReporter reporter);  // returns the previous

[[noreturn]] void RaiseRuntimeError(RuntimeErrorCode code);
