#include "testing/MemoryWindow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "drawing/PixelFormat.h"

MemoryWindow::MemoryWindow(int width, int height, int left, int top)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mLeft(left),
      mTop(top),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight),
              drawing::kOpaqueBlack) {}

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
  mPixels = PixelWords(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight),
                       drawing::kOpaqueBlack);
  if (mPixels.empty()) mWidth = mHeight = 0;
  ContentChanged();
}

PixelView MemoryWindow::View() {
  if (mPixels.empty()) return {};
  return PixelView{mPixels.data(), mWidth, mHeight, mWidth};
}

PixelWords& MemoryWindow::MutablePixels() {
  ContentChanged();
  return mPixels;
}

PixelView MemoryWindow::DoBeginRead() {
  ++mReadCount;
  if (mOnBeginRead) mOnBeginRead();
  return View();
}

PixelView MemoryWindow::DoBeginWrite() {
  ++mBeginWriteCount;
  return View();
}

// Keeping the list is a test aid; a failure to keep it must not fail the write.
void MemoryWindow::DoEndWrite(std::span<const RECT> changed, bool wholeFrame) {
  ++mWriteCount;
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
