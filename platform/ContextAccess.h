#pragma once
// The pixels a call reaches through a context. A memory context reaches its selected bitmap; a
// window context reaches its window's view, and reaches nothing once the window is gone.

#include "platform/DrawingObjects.h"
#include "platform/PixelFormat.h"

class WindowSurface;

// Write access for the length of one call. On a window context it calls BeginWrite when made
// and EndWrite exactly once when it goes, so the window shows one complete frame per call.
class WriteAccess {
 public:
  explicit WriteAccess(const ContextObject& context);
  ~WriteAccess();
  WriteAccess(const WriteAccess&) = delete;
  WriteAccess& operator=(const WriteAccess&) = delete;

  const Surface& View() const { return mView; }
  WindowSurface* Window() const { return mWindow; }

 private:
  Surface mView;
  WindowSurface* mWindow = nullptr;
};

// What a context shows for reading. When the same call writes to the same window, its write
// view is the one to read: a window's views are valid only until its next call.
Surface ReadView(const ContextObject& context, const WriteAccess* writing = nullptr);
