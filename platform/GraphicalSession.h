#pragma once
// What the environment names as the graphical session the program is to open, and the one
// line the program prints when no platform could be started on it.

#include <string>

struct GraphicalSession {
  std::string platform;        // QT_QPA_PLATFORM: Qt's platform list, empty when not set
  std::string x11Display;      // DISPLAY, empty when not set
  std::string waylandDisplay;  // WAYLAND_DISPLAY, empty when not set
};

// Reads the three variables; a variable set to the empty string counts as not set, as it does
// for Qt and the display libraries.
GraphicalSession ReadGraphicalSession();

// One line, without its newline, that names what is missing: no session at all, the display
// that could not be opened, or the platform QT_QPA_PLATFORM asked for. The values are quoted
// with control and non-ASCII bytes escaped and long ones shortened, so the line stays one
// plain line whatever the environment holds.
std::string NoGraphicalSessionMessage(const GraphicalSession& session);
