#include "platform/QtWindowBridge.h"

#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/AlignedPixels.h"
#include "platform/RepaintRegion.h"

namespace {

// A Format_RGB32 image of size over 64-byte aligned storage with rows packed end to end, so a
// full-frame copy into it is one block (see AlignedPixels.h); its pixels are undefined. Null
// when the memory is not there.
QImage AlignedImage(const QSize& size) {
  if (size.isEmpty()) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(size.width()) * sizeof(std::uint32_t);
  drawing::AlignedPixelPtr storage =
      drawing::AllocateAlignedPixels(static_cast<std::size_t>(size.width()) * size.height());
  if (!storage) return {};
  auto* bytes = reinterpret_cast<uchar*>(storage.get());
  return QImage(bytes, size.width(), size.height(), static_cast<qsizetype>(rowBytes),
                QImage::Format_RGB32,
                [](void* words) { drawing::AlignedPixelFree{}(static_cast<std::uint32_t*>(words)); },
                storage.release());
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

// The widget renders itself, children included, straight into the surface, as QWidget::grab
// would into a pixmap of its own: black first, as grab leaves a widget that does not paint
// every pixel. No screen-sized copy is made on the way. Before the first frame the widget
// paints nothing from the surface, so a capture of the same size renders into the storage it
// has; after it, the widget paints the frame, which must stay whole until the new surface has
// been rendered. The image keeps the widget's device pixel ratio, which PaintFrame relies on.
void QtWindowBridge::CaptureWindow() {
  const QSize size = DeviceSize();
  QImage target = !mHasFrame && mImage.size() == size ? std::exchange(mImage, QImage())
                                                      : AlignedImage(size);
  if (!target.isNull()) {
    target.setDevicePixelRatio(mWindow->devicePixelRatioF());
    target.fill(Qt::black);
    mWindow->render(&target, QPoint(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  mImage = std::move(target);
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
  // One update for the whole frame, in few rectangles: each update would otherwise reach the
  // display as rectangles of its own.
  mWindow->update(RepaintRegion(LogicalRects(changed)));
}

// Device-pixel rectangles in the widget's logical coordinates, rounded outwards so a fractional
// scale never leaves a changed pixel out.
std::vector<QRect> QtWindowBridge::LogicalRects(std::span<const RECT> rects) const {
  const qreal ratio = mImage.devicePixelRatio();
  std::vector<QRect> logical;
  logical.reserve(rects.size());
  for (const RECT& rect : rects) {
    const int left = static_cast<int>(std::floor(rect.left / ratio));
    const int top = static_cast<int>(std::floor(rect.top / ratio));
    const int right = static_cast<int>(std::ceil(rect.right / ratio));
    const int bottom = static_cast<int>(std::ceil(rect.bottom / ratio));
    logical.emplace_back(left, top, right - left, bottom - top);
  }
  return logical;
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
