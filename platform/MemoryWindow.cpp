#include "platform/MemoryWindow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/PixelFormat.h"

MemoryWindow::MemoryWindow(int width, int height, int left, int top)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mLeft(left),
      mTop(top),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight),
              kOpaqueBlack) {}

RECT MemoryWindow::ScreenRect() const {
  // Saturated rather than wrapped for a window placed at the edge of the coordinate range.
  const auto clampToInt = [](long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
  };
  return RECT{mLeft, mTop, clampToInt(static_cast<long long>(mLeft) + mWidth),
              clampToInt(static_cast<long long>(mTop) + mHeight)};
}

PixelView MemoryWindow::View() {
  if (mPixels.empty()) return {};
  return PixelView{mPixels.data(), mWidth, mHeight, mWidth};
}

PixelView MemoryWindow::BeginRead() {
  ++mReadCount;
  return View();
}

PixelView MemoryWindow::BeginWrite() {
  ++mBeginWriteCount;
  return View();
}

void MemoryWindow::EndWrite() { ++mWriteCount; }
