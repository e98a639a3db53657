#include "drawing/WindowSurface.h"

#include <algorithm>
#include <cstddef>

#include "drawing/WindowRegistry.h"

using namespace drawing;

namespace {

// The addresses a view's rows span, end exclusive; empty for a view that reaches nothing.
struct Span {
  std::uintptr_t first = 0;
  std::uintptr_t end = 0;
};

Span SpanOf(const PixelView& view) {
  if (view.bits == nullptr || view.width <= 0 || view.height <= 0) return {};
  const std::uintptr_t words =
      static_cast<std::uintptr_t>(view.height - 1) * static_cast<std::uintptr_t>(
                                                          std::max(view.pitchPixels, view.width)) +
      static_cast<std::uintptr_t>(view.width);
  const auto first = reinterpret_cast<std::uintptr_t>(view.bits);
  return Span{first, first + words * sizeof(std::uint32_t)};
}

bool Overlap(const PixelView& one, const PixelView& other) {
  const Span a = SpanOf(one);
  const Span b = SpanOf(other);
  return a.first < b.end && b.first < a.end;
}

}  // namespace

WindowSurface::WindowSurface() : mHwnd(RegisterWindow(this)) {}

WindowSurface::~WindowSurface() { UnregisterWindow(mHwnd); }

WindowSurface::TrackedView* WindowSurface::Find(const PixelView& view) {
  if (view.bits == nullptr) return nullptr;
  for (TrackedView& tracked : mViews) {
    if (tracked.view == view) return &tracked;
  }
  return nullptr;
}

// A view over memory another tracked view covers means that one's storage has gone: writes
// through the new view would change it unseen.
WindowSurface::TrackedView& WindowSurface::FreeSlotFor(const PixelView& view) {
  for (TrackedView& tracked : mViews) {
    if (tracked.view.bits != nullptr && Overlap(tracked.view, view)) tracked.view = {};
  }
  const auto free = std::find_if(mViews.begin(), mViews.end(),
                                 [](const TrackedView& tracked) { return tracked.view.bits == nullptr; });
  if (free != mViews.end()) return *free;
  return *std::min_element(mViews.begin(), mViews.end(), [](const auto& a, const auto& b) {
    return a.lastUse < b.lastUse;
  });
}

PixelView WindowSurface::Tracked(const PixelView& view) {
  if (view.bits == nullptr) {
    mNothing = ContentTrack(view.width, view.height);
    mContent = &mNothing;
    return view;
  }
  TrackedView* tracked = Find(view);
  if (tracked == nullptr) {
    tracked = &FreeSlotFor(view);
    tracked->view = view;
    tracked->content = ContentTrack(view.width, view.height);
  }
  tracked->lastUse = ++mUses;
  mContent = &tracked->content;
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
  mContent->Forget();
  DoEndWrite({}, true);
}

void WindowSurface::EndWrite(std::span<const RECT> changed) { DoEndWrite(changed, false); }

// The current track is forgotten rather than dropped: a call still under way may hold it.
void WindowSurface::ContentChanged() {
  for (TrackedView& tracked : mViews) {
    tracked.view = {};
    tracked.content.Forget();
  }
  mNothing.Forget();
}

void WindowSurface::ContentChanged(const PixelView& view, std::span<const RECT> changed) {
  TrackedView* tracked = Find(view);
  if (tracked == nullptr) return;
  for (const RECT& rect : changed) tracked->content.Wrote(rect);
}

void WindowSurface::ContentChanged(const PixelView& view) {
  if (TrackedView* tracked = Find(view)) tracked->content.Forget();
}
