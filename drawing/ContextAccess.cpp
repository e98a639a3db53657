#include "drawing/ContextAccess.h"

#include <new>

#include "drawing/DrawingState.h"
#include "drawing/WindowRegistry.h"
#include "drawing/WindowSurface.h"

namespace drawing {

namespace {

Surface FromWindowView(const PixelView& view) {
  if (view.bits == nullptr || view.width <= 0 || view.height <= 0 ||
      view.pitchPixels < view.width) {
    return Surface{};
  }
  return Surface{view.bits, view.width, view.height, view.pitchPixels, PixelFormat::Colour};
}

Surface BitmapView(const ContextObject& context) {
  BitmapObject* bitmap = SelectedBitmap(context);
  return bitmap != nullptr ? bitmap->View() : Surface{};
}

}  // namespace

WriteAccess::WriteAccess(const ContextObject& context) : mContext(context) {
  if (context.kind == ContextKind::Memory) {
    mView = BitmapView(context);
    return;
  }
  mWindow = FindWindowSurface(context.window);
  if (mWindow != nullptr) mView = FromWindowView(mWindow->BeginWrite());
}

// A window whose changes could not all be listed forgets what was known of it and repaints
// whole.
WriteAccess::~WriteAccess() {
  if (mWindow == nullptr) return;
  if (mChangedUnknown) {
    mWindow->EndWrite();
  } else {
    mWindow->EndWrite(mChanged);
  }
}

ContentTrack* WriteAccess::Content() const {
  if (mView.Empty()) return nullptr;
  return ContentOf(mContext);
}

void WriteAccess::Changed(const RECT& rect) {
  if (mWindow == nullptr || mChangedUnknown) return;
  try {
    mChanged.push_back(rect);
  } catch (const std::bad_alloc&) {
    mChangedUnknown = true;
  }
}

void WriteAccess::Wrote(const RECT& rect) {
  if (ContentTrack* content = Content()) content->Wrote(rect);
  Changed(rect);
}

void WriteAccess::CopiedFrom(const ContentTrack& source, std::span<const RECT> mine,
                             std::span<const RECT> theirs) {
  for (const RECT& rect : mine) Changed(rect);
  for (const RECT& rect : theirs) Changed(rect);
  if (ContentTrack* content = Content()) content->CopiedFrom(source);
}

Surface ReadView(const ContextObject& context, const WriteAccess* writing) {
  if (context.kind == ContextKind::Memory) return BitmapView(context);
  WindowSurface* window = FindWindowSurface(context.window);
  if (window == nullptr) return Surface{};
  if (writing != nullptr && writing->Window() == window) return writing->View();
  return FromWindowView(window->BeginRead());
}

ContentTrack* ContentOf(const ContextObject& context) {
  if (context.kind == ContextKind::Memory) {
    BitmapObject* bitmap = SelectedBitmap(context);
    return bitmap != nullptr ? &bitmap->buffer.content : nullptr;
  }
  WindowSurface* window = FindWindowSurface(context.window);
  return window != nullptr ? &window->Content() : nullptr;
}

}  // namespace drawing
