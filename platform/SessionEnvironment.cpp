#include "platform/SessionEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

bool HasSessionBus(const char* busAddress, const std::string& runtimeDirectory) {
  if (busAddress != nullptr && *busAddress != '\0') return true;
  if (runtimeDirectory.empty()) return false;
  struct stat socket {};
  return stat((runtimeDirectory + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

bool IsPrivateDirectory(const std::string& path) {
  struct stat info {};
  if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

std::string FallbackRuntimeDirectory(const std::string& runDirectory, const std::string& home) {
  const std::string own = runDirectory + "/" + std::to_string(geteuid());
  if (IsPrivateDirectory(own)) return own;
  if (IsPrivateDirectory(home)) return home;
  return {};
}

void PrepareSessionEnvironment() {
  std::string runtimeDirectory = Variable("XDG_RUNTIME_DIR");
  if (runtimeDirectory.empty()) {
    runtimeDirectory = FallbackRuntimeDirectory("/run/user", Variable("HOME"));
    if (!runtimeDirectory.empty()) setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
  }
  if (!HasSessionBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), runtimeDirectory)) {
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBusAddress, 1);
  }
}
