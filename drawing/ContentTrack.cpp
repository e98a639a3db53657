#include "drawing/ContentTrack.h"

#include <algorithm>
#include <new>

namespace drawing {

namespace {

std::uint64_t gLastSurface = 0;

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

RECT BoundingBox(std::span<const RECT> rects) {
  RECT box = rects.front();
  for (const RECT& rect : rects) {
    box.left = std::min(box.left, rect.left);
    box.top = std::min(box.top, rect.top);
    box.right = std::max(box.right, rect.right);
    box.bottom = std::max(box.bottom, rect.bottom);
  }
  return box;
}

}  // namespace

ContentTrack::ContentTrack(int width, int height)
    : mWidth(width), mHeight(height), mSurface(++gLastSurface) {}

void ContentTrack::Wrote(const RECT& rect) {
  ++mVersion;
  if (!mKnown || rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (Contains(rect, RECT{0, 0, mWidth, mHeight})) {
    Forget();
    return;
  }
  AddException(rect);
}

void ContentTrack::Forget() {
  ++mVersion;
  mKnown = false;
  mExceptions.clear();
}

// A list that cannot grow is no longer known: the surface forgets rather than guess.
void ContentTrack::AddException(const RECT& rect) {
  for (const RECT& held : mExceptions) {
    if (Contains(held, rect)) return;
  }
  std::erase_if(mExceptions, [&](const RECT& held) { return Contains(rect, held); });
  try {
    mExceptions.push_back(rect);
  } catch (const std::bad_alloc&) {
    Forget();
    return;
  }
  if (mExceptions.size() > kMaxRects) {
    const RECT box = BoundingBox(mExceptions);
    mExceptions.assign(1, box);
  }
}

void ContentTrack::CopiedFrom(const ContentTrack& source) {
  ++mVersion;
  if (&source == this) return;
  try {
    if (source.mKnown) {
      mBase = source.mBase;
      mExceptions = source.mExceptions;
    } else {
      mBase = source.Now();
      mExceptions.clear();
    }
    mKnown = true;
  } catch (const std::bad_alloc&) {
    Forget();
  }
}

bool ContentTrack::KnownDifferences(const ContentTrack& other, Differences& out) const {
  if (mWidth != other.mWidth || mHeight != other.mHeight) return false;
  // Each side is its own snapshot with no exceptions, and may know a base besides.
  const bool mineBase = mKnown && other.Now() == mBase;
  const bool theirsBase = other.mKnown && Now() == other.mBase;
  const bool sharedBase = mKnown && other.mKnown && mBase == other.mBase;
  if (Now() == other.Now()) {
    out = Differences{};
  } else if (sharedBase) {
    out = Differences{mExceptions, other.mExceptions};
  } else if (mineBase) {
    out = Differences{mExceptions, {}};
  } else if (theirsBase) {
    out = Differences{{}, other.mExceptions};
  } else {
    return false;
  }
  return true;
}

}  // namespace drawing
