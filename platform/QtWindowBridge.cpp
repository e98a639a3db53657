#include "platform/QtWindowBridge.h"

#include <QPainter>
#include <QPixmap>

QtWindowBridge::QtWindowBridge(QWidget& window) : mWindow(&window) {}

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
  mImage = mWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

PixelView QtWindowBridge::View() {
  if (mWindow.isNull() || mImage.isNull()) return {};
  return PixelView{reinterpret_cast<std::uint32_t*>(mImage.bits()), mImage.width(), mImage.height(),
                   static_cast<int>(mImage.bytesPerLine() / 4)};
}

// After the first frame the frame is what the window shows, so it is read as it stands;
// a fresh grab would only repaint the same frame.
PixelView QtWindowBridge::BeginRead() {
  if (mWindow.isNull()) return {};
  if (!mHasFrame || mImage.size() != DeviceSize()) CaptureWindow();
  return View();
}

PixelView QtWindowBridge::BeginWrite() { return BeginRead(); }

void QtWindowBridge::EndWrite() {
  if (mWindow.isNull() || mImage.isNull()) return;
  if (!mHasFrame) {
    mHasFrame = true;
    HideChildren();
  }
  mWindow->update();
}

void QtWindowBridge::HideChildren() {
  for (QWidget* child : mWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) child->hide();
  }
}

bool QtWindowBridge::PaintFrame(QPainter& painter) const {
  if (!mHasFrame || mImage.isNull()) return false;
  painter.drawImage(QPoint(0, 0), mImage);
  return true;
}
