#include "platform/QtWindowBridge.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <cstring>
#include <utility>

#include "drawing/AlignedPixels.h"

namespace {

// image in Format_RGB32 over 64-byte aligned storage with rows packed end to end, so a
// full-frame copy into it is one block (see AlignedPixels.h). Null when the memory is not there.
QImage AlignedImage(const QImage& image) {
  if (image.isNull()) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * sizeof(std::uint32_t);
  drawing::AlignedPixelPtr storage =
      drawing::AllocateAlignedPixels(static_cast<std::size_t>(image.width()) * image.height());
  if (!storage) return {};
  auto* bytes = reinterpret_cast<uchar*>(storage.get());
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(bytes + y * rowBytes, image.constScanLine(y), rowBytes);
  }
  QImage aligned(bytes, image.width(), image.height(), static_cast<qsizetype>(rowBytes),
                 QImage::Format_RGB32,
                 [](void* words) { drawing::AlignedPixelFree{}(static_cast<std::uint32_t*>(words)); },
                 storage.release());
  aligned.setDevicePixelRatio(image.devicePixelRatio());
  return aligned;
}

}  // namespace

QtWindowBridge::QtWindowBridge(QWidget& window, std::function<void()> firstFrame)
    : mWindow(&window), mFirstFrame(std::move(firstFrame)) {}

// Qt scales a logical size to device pixels by rounding each side, as QWidget::grab does.
QSize QtWindowBridge::DeviceSize() const {
  if (mWindow.isNull()) return {};
  return mWindow->size() * mWindow->devicePixelRatioF();
}

RECT QtWindowBridge::ScreenRect() const {
  if (mWindow.isNull()) return {};
  const qreal ratio = mWindow->devicePixelRatioF();
  const QPoint topLeft = mWindow->mapToGlobal(QPoint(0, 0));
  const int left = qRound(topLeft.x() * ratio);
  const int top = qRound(topLeft.y() * ratio);
  const QSize size = DeviceSize();
  return RECT{left, top, left + size.width(), top + size.height()};
}

// The grabbed image keeps the widget's device pixel ratio, which PaintFrame relies on.
void QtWindowBridge::CaptureWindow() {
  mImage = AlignedImage(mWindow->grab().toImage().convertToFormat(QImage::Format_RGB32));
  ContentChanged();
}

PixelView QtWindowBridge::View() {
  if (mWindow.isNull() || mImage.isNull()) return {};
  return PixelView{reinterpret_cast<std::uint32_t*>(mImage.bits()), mImage.width(), mImage.height(),
                   static_cast<int>(mImage.bytesPerLine() / 4)};
}

// After the first frame the frame is what the window shows, so it is read as it stands;
// a fresh grab would only repaint the same frame.
PixelView QtWindowBridge::DoBeginRead() {
  if (mWindow.isNull()) return {};
  if (!mHasFrame || mImage.size() != DeviceSize()) CaptureWindow();
  return View();
}

PixelView QtWindowBridge::DoBeginWrite() { return DoBeginRead(); }

void QtWindowBridge::DoEndWrite(std::span<const RECT> changed, bool wholeFrame) {
  if (mWindow.isNull() || mImage.isNull()) return;
  if (!mHasFrame) {
    mHasFrame = true;
    if (mFirstFrame) mFirstFrame();
    wholeFrame = true;
  }
  if (wholeFrame) {
    mWindow->update();
    return;
  }
  mWindow->update(LogicalRegion(changed));
}

// Device-pixel rectangles in the widget's logical coordinates, rounded outwards so a fractional
// scale never leaves a changed pixel out.
QRegion QtWindowBridge::LogicalRegion(std::span<const RECT> rects) const {
  const qreal ratio = mImage.devicePixelRatio();
  QRegion region;
  for (const RECT& rect : rects) {
    const int left = static_cast<int>(std::floor(rect.left / ratio));
    const int top = static_cast<int>(std::floor(rect.top / ratio));
    const int right = static_cast<int>(std::ceil(rect.right / ratio));
    const int bottom = static_cast<int>(std::ceil(rect.bottom / ratio));
    region += QRect(left, top, right - left, bottom - top);
  }
  return region;
}

// Rectangle by rectangle, so the copy stays a plain blit of the frame's rows however ragged the
// region is.
bool QtWindowBridge::PaintFrame(QPainter& painter, const QRegion& region) const {
  if (!mHasFrame || mImage.isNull()) return false;
  const qreal ratio = mImage.devicePixelRatio();
  const QRect frameRect(QPoint(0, 0), mImage.deviceIndependentSize().toSize());
  for (const QRect& rect : region & frameRect) {
    const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                        rect.height() * ratio);
    painter.drawImage(QPointF(rect.topLeft()), mImage, source);
  }
  return true;
}
