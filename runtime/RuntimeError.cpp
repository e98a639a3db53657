#include "runtime/RuntimeError.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* Describe(RuntimeErrorCode code) {
  switch (code) {
    case RuntimeErrorCode::Overflow:
      return "Overflow";
    case RuntimeErrorCode::SubscriptOutOfRange:
      return "Subscript out of range";
    case RuntimeErrorCode::InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case RuntimeErrorCode::ResourceNotFound:
      return "Resource with identifier not found";
  }
  return "Application-defined error";
}

std::string Report(RuntimeErrorCode code) {
  return "Run-time error '" + std::to_string(static_cast<std::int32_t>(code)) +
         "': " + Describe(code);
}

RuntimeErrorReporter gReporter = nullptr;

[[noreturn]] void ReportAndExit(const RuntimeError& error) {
  std::fprintf(stderr, "starwarp: %s\n", error.what());
  std::fflush(stderr);
  if (gReporter != nullptr) gReporter(error);
  std::_Exit(1);
}

void DefaultHandler(const RuntimeError& error) { ReportAndExit(error); }

RuntimeErrorHandler gHandler = &DefaultHandler;

}  // namespace

RuntimeError::RuntimeError(RuntimeErrorCode code, const std::string& message)
    : std::runtime_error(message), mCode(code) {}

RuntimeErrorHandler SetRuntimeErrorHandler(RuntimeErrorHandler handler) {
  RuntimeErrorHandler previous = gHandler;
  gHandler = handler != nullptr ? handler : &DefaultHandler;
  return previous;
}

RuntimeErrorReporter SetRuntimeErrorReporter(RuntimeErrorReporter reporter) {
  RuntimeErrorReporter previous = gReporter;
  gReporter = reporter;
  return previous;
}

void RaiseRuntimeError(RuntimeErrorCode code) {
  const RuntimeError error(code, Report(code));
  gHandler(error);
  // The handler neither threw nor ended the program: nothing may run on after the error.
  ReportAndExit(error);
}
