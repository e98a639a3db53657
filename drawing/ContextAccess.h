#pragma once
// The pixels a call reaches through a context. A memory context reaches its selected bitmap; a
// window context reaches its window's view, and reaches nothing once the window is gone.

#include <span>
#include <vector>

#include "drawing/ContentTrack.h"
#include "drawing/DrawingObjects.h"
#include "drawing/PixelFormat.h"

class WindowSurface;

namespace drawing {

// Write access for the length of one call. On a window context it calls BeginWrite when made
// and EndWrite exactly once when it goes, so the window shows one complete frame per call,
// and passes on the rectangles the call said it changed.
class WriteAccess {
 public:
  explicit WriteAccess(const ContextObject& context);
  ~WriteAccess();
  WriteAccess(const WriteAccess&) = delete;
  WriteAccess& operator=(const WriteAccess&) = delete;

  const Surface& View() const { return mView; }
  WindowSurface* Window() const { return mWindow; }
  // What is known of the destination's pixels; null when the context reaches nothing.
  ContentTrack* Content() const;

  // Every write through the view must be told here, before or after it is made: pixels inside
  // rect (clipped to the view) may change.
  void Wrote(const RECT& rect);
  // The destination now holds exactly what source holds, having been written only inside the
  // two lists (a full-surface copy of what differed).
  void CopiedFrom(const ContentTrack& source, std::span<const RECT> mine,
                  std::span<const RECT> theirs);

 private:
  void Changed(const RECT& rect);

  ContextObject mContext;
  Surface mView;
  WindowSurface* mWindow = nullptr;
  std::vector<RECT> mChanged;  // windows only: for the repaint
  bool mChangedUnknown = false;
};

// What a context shows for reading. When the same call writes to the same window, its write
// view is the one to read: a window's views are valid only until its next call.
Surface ReadView(const ContextObject& context, const WriteAccess* writing = nullptr);
// What is known of the pixels a context reaches; null when it reaches nothing. For a window,
// ask after reading its view: reading may change what the window holds.
ContentTrack* ContentOf(const ContextObject& context);

}  // namespace drawing
