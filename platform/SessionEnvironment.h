#pragma once
// What the program takes from its session before Qt starts: the session bus, if there is one,
// and the runtime directory.
//
// Qt's accessibility bridge connects to the session bus as the program starts. When the
// session names no bus (no DBUS_SESSION_BUS_ADDRESS, no bus socket in the runtime directory),
// libdbus autolaunches one through dbus-launch, where dbus-x11 is installed: a dbus-launch and
// a dbus-daemon that outlive the program, ~/.dbus/session-bus/... and /tmp/dbus-* written. So
// where there is no bus the program names an address no transport answers to, and nothing is
// launched; where there is one nothing changes, and accessibility works as before.
//
// Qt also looks for a sandbox marker in the runtime directory as it starts, and makes
// /tmp/runtime-<user> for the look-up when the session names none. Where XDG_RUNTIME_DIR is
// unset the program names the user's existing runtime directory, /run/user/<uid>, or else the
// home directory if it is private; private is what Qt demands of a runtime directory (a
// directory, not a link, owned by the user, mode 0700), and Qt changes the mode of one that is
// not. Only where neither is private does Qt make its own.

#include <string>

// The address that tells libdbus there is no session bus.
inline constexpr const char* kNoSessionBusAddress = "disabled:";

// Whether a session bus can be reached without launching one: busAddress (the value of
// DBUS_SESSION_BUS_ADDRESS, or null) names one, or runtimeDirectory holds the bus socket.
bool HasSessionBus(const char* busAddress, const std::string& runtimeDirectory);

// Whether path is a directory, not a symbolic link, owned by this process's user, mode 0700.
bool IsPrivateDirectory(const std::string& path);

// The runtime directory to name when the session names none: runDirectory/<uid> if private,
// else home if private, else empty.
std::string FallbackRuntimeDirectory(const std::string& runDirectory, const std::string& home);

// Call before QApplication: sets XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS as above where
// the session leaves them unset.
void PrepareSessionEnvironment();
