#include "platform/GraphicalSession.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A value no terminal can be tricked by: printable ASCII kept, every other byte as \xNN.
std::string Quoted(const std::string& value) {
  constexpr std::size_t kMaxShown = 120;
  std::string out = "\"";
  for (std::size_t i = 0; i < value.size() && i < kMaxShown; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\' && byte != '"') {
      out += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  out += value.size() > kMaxShown ? "\"..." : "\"";
  return out;
}

std::string Displays(const GraphicalSession& session) {
  const std::string x11 = "the X display " + Quoted(session.x11Display) + " (DISPLAY)";
  const std::string wayland =
      "the Wayland display " + Quoted(session.waylandDisplay) + " (WAYLAND_DISPLAY)";
  if (session.x11Display.empty()) return wayland;
  if (session.waylandDisplay.empty()) return x11;
  return wayland + " or " + x11;
}

}  // namespace

GraphicalSession ReadGraphicalSession() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string NoGraphicalSessionMessage(const GraphicalSession& session) {
  const bool noDisplay = session.x11Display.empty() && session.waylandDisplay.empty();
  const std::string prefix = "starwarp: ";
  if (!session.platform.empty()) {
    return prefix + "cannot start the Qt platform " + Quoted(session.platform) +
           " named by QT_QPA_PLATFORM" +
           (noDisplay ? std::string(" (DISPLAY and WAYLAND_DISPLAY are not set)")
                      : " on " + Displays(session));
  }
  if (noDisplay) {
    return prefix +
           "no graphical session: DISPLAY and WAYLAND_DISPLAY are not set (starwarp needs an "
           "X11 or Wayland desktop)";
  }
  return prefix + "cannot open " + Displays(session);
}
