#include "testing/MemoryWindow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "drawing/PixelFormat.h"

namespace {

// Past this many rectangles a buffer that fell behind is brought up to date whole.
constexpr std::size_t kMaxBehindRects = 16;

// Where from and to differ inside area (rows of width words): runs of differing pixels in each
// row, with a run of the same extent in the row below extending its rectangle. False when the
// rectangles would be too many to list.
bool DifferingRects(const std::uint32_t* from, const std::uint32_t* to, int width, const RECT& area,
                    std::vector<RECT>& out) {
  for (int y = area.top; y < area.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = area.left; x < area.right;) {
      if (from[row + x] == to[row + x]) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < area.right && from[row + x] != to[row + x]) ++x;
      const auto above = std::find_if(out.begin(), out.end(), [&](const RECT& r) {
        return r.left == left && r.right == x && r.bottom == y;
      });
      if (above != out.end()) {
        above->bottom = y + 1;
      } else if (out.size() == kMaxBehindRects) {
        return false;
      } else {
        out.push_back(RECT{left, y, x, y + 1});
      }
    }
  }
  return true;
}

}  // namespace

MemoryWindow::MemoryWindow(int width, int height, int left, int top, int buffers)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mLeft(left), mTop(top) {
  Allocate(static_cast<std::size_t>(std::max(buffers, 1)));
}

void MemoryWindow::Allocate(std::size_t buffers) {
  const std::size_t words = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
  mBuffers.clear();
  for (std::size_t i = 0; i < buffers; ++i) mBuffers.emplace_back(words, drawing::kOpaqueBlack);
  mBehind.assign(buffers, Behind{});
  mShown = mWriting = 0;
  const bool held = std::none_of(mBuffers.begin(), mBuffers.end(),
                                 [](const PixelWords& buffer) { return buffer.empty(); });
  if (!held || words == 0) {
    mWidth = mHeight = 0;
    for (PixelWords& buffer : mBuffers) buffer = PixelWords(0, drawing::kOpaqueBlack);
  }
}

RECT MemoryWindow::ScreenRect() const {
  // Saturated rather than wrapped for a window placed at the edge of the coordinate range.
  const auto clampToInt = [](long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
  };
  return RECT{mLeft, mTop, clampToInt(static_cast<long long>(mLeft) + mWidth),
              clampToInt(static_cast<long long>(mTop) + mHeight)};
}

void MemoryWindow::Resize(int width, int height) {
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  // The old storage goes first, so the new may well land where it was.
  const std::size_t buffers = mBuffers.size();
  mBuffers.clear();
  Allocate(buffers);
  ContentChanged();
}

PixelView MemoryWindow::View(std::size_t buffer) {
  if (mBuffers[buffer].empty()) return {};
  return PixelView{mBuffers[buffer].data(), mWidth, mHeight, mWidth};
}

PixelWords& MemoryWindow::MutablePixels() {
  ContentChanged(View(mShown));
  for (std::size_t i = 0; i < mBehind.size(); ++i) {
    if (i != mShown) mBehind[i].whole = true;
  }
  return mBuffers[mShown];
}

PixelView MemoryWindow::DoBeginRead() {
  ++mReadCount;
  if (mOnBeginRead) mOnBeginRead();
  return View(mShown);
}

// Copies what the buffer missed from the shown one, and says where that changed a pixel: the
// rest of it is still what the layer last knew. A write lists more than it changed (all of it,
// at first), so telling every listed rectangle would keep each buffer's list from shrinking.
void MemoryWindow::BringUpToDate(std::size_t buffer) {
  Behind& behind = mBehind[buffer];
  if (buffer == mShown || mBuffers[buffer].empty()) return;
  const PixelView view = View(buffer);
  const std::uint32_t* shown = mBuffers[mShown].data();
  if (behind.whole) behind.rects.assign(1, RECT{0, 0, mWidth, mHeight});
  std::vector<RECT> changed;
  bool listed = true;
  for (const RECT& rect : behind.rects) {
    try {
      listed = listed && DifferingRects(shown, view.bits, mWidth, rect, changed);
    } catch (const std::bad_alloc&) {
      listed = false;
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth);
      std::copy(shown + row + rect.left, shown + row + rect.right, view.bits + row + rect.left);
    }
  }
  if (listed) {
    ContentChanged(view, changed);
  } else {
    ContentChanged(view);
  }
  behind.rects.clear();
  behind.whole = false;
}

PixelView MemoryWindow::DoBeginWrite() {
  ++mBeginWriteCount;
  mWriting = (mShown + 1) % mBuffers.size();
  BringUpToDate(mWriting);
  return View(mWriting);
}

// Every other buffer now lacks what the write changed; rectangles are clipped to the window so
// a copy never leaves it.
void MemoryWindow::FallBehind(std::span<const RECT> changed, bool whole) {
  for (std::size_t i = 0; i < mBehind.size(); ++i) {
    if (i == mShown) continue;
    Behind& behind = mBehind[i];
    if (whole || behind.rects.size() + changed.size() > kMaxBehindRects) {
      behind.whole = true;
      behind.rects.clear();
    }
    if (behind.whole) continue;
    try {
      for (const RECT& rect : changed) {
        const RECT clipped{std::max(rect.left, 0), std::max(rect.top, 0),
                           std::min(rect.right, mWidth), std::min(rect.bottom, mHeight)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
          behind.rects.push_back(clipped);
        }
      }
    } catch (const std::bad_alloc&) {
      behind.whole = true;
      behind.rects.clear();
    }
  }
}

// Keeping the list is a test aid; a failure to keep it must not fail the write.
void MemoryWindow::DoEndWrite(std::span<const RECT> changed, bool wholeFrame) {
  ++mWriteCount;
  mShown = mWriting;
  FallBehind(changed, wholeFrame);
  try {
    if (wholeFrame) {
      mLastChanged.assign(1, RECT{0, 0, mWidth, mHeight});
    } else {
      mLastChanged.assign(changed.begin(), changed.end());
    }
  } catch (const std::bad_alloc&) {
    mLastChanged.clear();
  }
}
