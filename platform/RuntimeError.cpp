#include "platform/RuntimeError.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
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

bool HasDisplay() {
  // A message box needs widgets on a real display; the offscreen and minimal platforms
  // have nobody to read it.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

[[noreturn]] void ReportAndExit(const RuntimeError& error) {
  std::fprintf(stderr, "starwarp: %s\n", error.what());
  std::fflush(stderr);
  if (HasDisplay()) {
    QMessageBox::critical(nullptr, QStringLiteral("starwarp"), QString::fromUtf8(error.what()));
  }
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

void RaiseRuntimeError(RuntimeErrorCode code) {
  const RuntimeError error(code, Report(code));
  gHandler(error);
  // The handler neither threw nor ended the program: nothing may run on after the error.
  ReportAndExit(error);
}
