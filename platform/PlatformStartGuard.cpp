#include "platform/PlatformStartGuard.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/GraphicalSession.h"

namespace {

// A held message keeps its own copies: the context's strings belong to the caller.
struct HeldMessage {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

std::mutex gHeldMutex;
std::vector<HeldMessage> gHeld;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line = NoGraphicalSessionMessage(ReadGraphicalSession()) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  const auto copy = [](const char* s) { return s ? std::string(s) : std::string(); };
  const std::lock_guard lock(gHeldMutex);
  gHeld.push_back({type, copy(context.file), context.line, copy(context.function),
                   copy(context.category), text});
}

}  // namespace

PlatformStartGuard::PlatformStartGuard() : mPrevious(qInstallMessageHandler(HoldMessage)) {}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(mPrevious);
  std::vector<HeldMessage> held;
  {
    const std::lock_guard lock(gHeldMutex);
    held.swap(gHeld);
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(),
                                     message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.empty() ? nullptr : message.category.c_str());
    mPrevious(message.type, context, message.text);
  }
}
