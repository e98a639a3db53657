#include "drawing/WindowSurface.h"

#include "drawing/WindowRegistry.h"

using namespace drawing;

WindowSurface::WindowSurface() : mHwnd(RegisterWindow(this)) {}

WindowSurface::~WindowSurface() { UnregisterWindow(mHwnd); }

PixelView WindowSurface::Tracked(const PixelView& view) {
  if (view != mTrackedView) {
    mTrackedView = view;
    mContent = ContentTrack(view.width, view.height);
  }
  return view;
}

PixelView WindowSurface::BeginRead() {
  ++mBeginCount;
  return Tracked(DoBeginRead());
}

PixelView WindowSurface::BeginWrite() {
  ++mBeginCount;
  return Tracked(DoBeginWrite());
}

void WindowSurface::EndWrite() {
  mContent.Forget();
  DoEndWrite({}, true);
}

void WindowSurface::EndWrite(std::span<const RECT> changed) { DoEndWrite(changed, false); }
