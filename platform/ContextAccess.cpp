#include "platform/ContextAccess.h"

#include "platform/DrawingState.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowSurface.h"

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

WriteAccess::WriteAccess(const ContextObject& context) {
  if (context.kind == ContextKind::Memory) {
    mView = BitmapView(context);
    return;
  }
  mWindow = FindWindowSurface(context.window);
  if (mWindow != nullptr) mView = FromWindowView(mWindow->BeginWrite());
}

WriteAccess::~WriteAccess() {
  if (mWindow != nullptr) mWindow->EndWrite();
}

Surface ReadView(const ContextObject& context, const WriteAccess* writing) {
  if (context.kind == ContextKind::Memory) return BitmapView(context);
  WindowSurface* window = FindWindowSurface(context.window);
  if (window == nullptr) return Surface{};
  if (writing != nullptr && writing->Window() == window) return writing->View();
  return FromWindowView(window->BeginRead());
}
