#pragma once
// Held while the QApplication is constructed, which is where Qt opens the display.
//
// When Qt cannot start any platform (no display, a display whose server is gone, a platform
// plugin that does not load) it reports a fatal message and aborts, leaving status 134 and a
// core file. While a guard lives, that fatal message instead prints the one line of
// NoGraphicalSessionMessage on standard error and ends the program with status 1 at once,
// without running destructors: the application object is half built at that point.
//
// Qt's other messages meanwhile are held back, so a failed start prints only that line; when
// the guard goes, they are passed in their order to the handler that was installed before it.
// One guard at a time.

#include <QtGlobal>

class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

 private:
  QtMessageHandler mPrevious;
};
