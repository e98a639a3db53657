#include "platform/QtWindowBridge.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>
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

// An image over view's pixels that neither owns nor copies them.
QImage ImageOver(const PixelView& view, qreal ratio) {
  QImage image(reinterpret_cast<uchar*>(view.bits), view.width, view.height,
               qsizetype{view.pitchPixels} * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

// Rectangle by rectangle, so the copy stays a plain blit of the frame's rows however ragged the
// region is; one frame pixel per device pixel.
void DrawFrame(QPainter& painter, const QRegion& region, const QImage& frame) {
  const qreal ratio = frame.devicePixelRatio();
  const QRect frameRect(QPoint(0, 0), frame.deviceIndependentSize().toSize());
  for (const QRect& rect : region & frameRect) {
    const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                        rect.height() * ratio);
    painter.drawImage(QPointF(rect.topLeft()), frame, source);
  }
}

void PaintBlack(QPainter& painter, const QRegion& region) {
  for (const QRect& rect : region) painter.fillRect(rect, Qt::black);
}

// Whether painter paints into image's pixels: Qt's repaint paints into the store's device, or
// into an image of its own over the same pixels.
bool PaintsInto(const QPainter& painter, const QImage& image) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr) return false;
  if (device == &image) return true;
  return device->devType() == QInternal::Image &&
         static_cast<const QImage*>(device)->constBits() == image.constBits();
}

}  // namespace

QtWindowBridge::QtWindowBridge(QWidget& window, std::function<void()> firstFrame)
    : mWindow(&window), mFirstFrame(std::move(firstFrame)) {}

QtWindowBridge::~QtWindowBridge() = default;

// Qt scales a logical size to device pixels by rounding each side, as QWidget::grab does.
QSize QtWindowBridge::DeviceSize() const {
  if (mWindow.isNull()) return {};
  return mWindow->size() * mWindow->devicePixelRatioF();
}

QRect QtWindowBridge::LogicalRect() const {
  return mWindow.isNull() ? QRect() : QRect(QPoint(0, 0), mWindow->size());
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

// Before the first frame every read takes the window afresh; after it, the frame is what the
// window shows until its size changes.
bool QtWindowBridge::NeedsCapture() const {
  if (!mHasFrame) return true;
  switch (mTarget) {
    case Target::Store:
      return mStoreKey.size != DeviceSize();
    case Target::OwnImage:
      return mImage.size() != DeviceSize();
    case Target::None:
      break;
  }
  return true;
}

PixelView QtWindowBridge::OpenStore(const QRegion& region) {
  const QImage* image = mPaint.Begin(*mWindow, region, DeviceSize());
  if (image == nullptr) return {};
  NoteStoreImage(KeyOf(mPaint.Store(), *image));
  return ViewOf(*image);
}

// The store hands out another image only when Qt swapped to another buffer or made new ones,
// and the bridge cannot tell which buffers Qt has freed since, so the layer forgets the window.
void QtWindowBridge::NoteStoreImage(const StoreImageKey& now) {
  if (now != mStoreKey) ContentChanged();
  mStoreKey = now;
}

// The widget renders itself, children included, straight into the store's image, as
// QWidget::grab would into a pixmap of its own: black first, as grab leaves a widget that does
// not paint every pixel.
PixelView QtWindowBridge::Capture() {
  ContentChanged();
  const PixelView view = OpenStore(LogicalRect());
  if (view.bits == nullptr) return CaptureIntoOwnImage();
  mImage = QImage();
  mTarget = Target::Store;
  QImage target = ImageOver(view, mWindow->devicePixelRatioF());
  target.fill(Qt::black);
  mRendering = true;
  mWindow->render(&target, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  mRendering = false;
  mPaint.End();
  return view;
}

// As Capture, into an image of the bridge's own. Before the first frame a capture of the same
// size renders into the storage the image has; after it, the widget paints the frame, which
// must stay whole until the new image has been rendered.
PixelView QtWindowBridge::CaptureIntoOwnImage() {
  ContentChanged();
  const QSize size = DeviceSize();
  QImage target = mTarget == Target::OwnImage && !mHasFrame && mImage.size() == size
                      ? std::exchange(mImage, QImage())
                      : AlignedImage(size);
  if (!target.isNull()) {
    target.setDevicePixelRatio(mWindow->devicePixelRatioF());
    target.fill(Qt::black);
    mWindow->render(&target, QPoint(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  mImage = std::move(target);
  mTarget = mImage.isNull() ? Target::None : Target::OwnImage;
  return ViewOf(mImage);
}

// Opening a paint lets a swapping store move to a buffer the display released; what the read
// hands out stays readable after the paint ends.
PixelView QtWindowBridge::ReadStore() {
  const PixelView view = OpenStore(QRegion());
  mPaint.End();
  return view.bits != nullptr ? view : Capture();
}

PixelView QtWindowBridge::DoBeginRead() {
  if (mWindow.isNull()) return {};
  if (mPaint.IsOpen()) return mWriteView;
  if (NeedsCapture()) return Capture();
  if (mTarget == Target::Store) return ReadStore();
  return ViewOf(mImage);
}

PixelView QtWindowBridge::DoBeginWrite() {
  if (mWindow.isNull()) return {};
  mPaint.End();
  mWriteView = {};
  // The write starts from what the window shows.
  if (NeedsCapture()) Capture();
  if (mTarget == Target::OwnImage) return ViewOf(mImage);
  if (mTarget != Target::Store) return {};
  mWriteView = OpenStore(LogicalRect());
  if (mWriteView.bits != nullptr) return mWriteView;
  return CaptureIntoOwnImage();
}

void QtWindowBridge::DoEndWrite(std::span<const RECT> changed, bool wholeFrame) {
  const bool wroteStore = mPaint.IsOpen();
  mPaint.End();
  mWriteView = {};
  if (mWindow.isNull()) return;
  if (!wroteStore && (mTarget != Target::OwnImage || mImage.isNull())) return;
  if (!mHasFrame) {
    mHasFrame = true;
    if (mFirstFrame) mFirstFrame();
    wholeFrame = true;
  }
  // One flush or update for the whole frame, in few rectangles: each would otherwise reach the
  // display as rectangles of its own.
  const QRegion region = wholeFrame ? QRegion(LogicalRect()) : RepaintRegion(LogicalRects(changed));
  if (wroteStore) {
    Present(region);
  } else if (wholeFrame) {
    mWindow->update();
  } else {
    mWindow->update(region);
  }
}

void QtWindowBridge::Present(const QRegion& region) {
  if (region.isEmpty()) return;
  QBackingStore* store = mWindow->backingStore();
  if (store == nullptr || store->window() == nullptr || store->window()->handle() == nullptr) {
    return;
  }
  Flush(*store, region);
}

void QtWindowBridge::Flush(QBackingStore& store, const QRegion& region) { store.flush(region); }

// Device-pixel rectangles in the widget's logical coordinates, rounded outwards so a fractional
// scale never leaves a changed pixel out.
std::vector<QRect> QtWindowBridge::LogicalRects(std::span<const RECT> rects) const {
  const qreal ratio = mWindow->devicePixelRatioF();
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

// The store's device is asked for outside a paint of the bridge's own: Qt's repaint has a paint
// open, and any other painting comes after a frame was written into this same store, which
// then has an image on every platform.
bool QtWindowBridge::PaintFrame(QPainter& painter, const QRegion& region) {
  if (!mHasFrame || mWindow.isNull()) return false;
  if (mTarget == Target::OwnImage) {
    if (mImage.isNull()) return false;
    DrawFrame(painter, region, mImage);
    return true;
  }
  if (mTarget != Target::Store) return false;
  if (mRendering) return true;  // a capture after the store lost the frame: nothing to show
  QBackingStore* store = mWindow->backingStore();
  const QPaintDevice* device =
      store != nullptr && store == mStoreKey.store ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) {
    // A store of a window made anew, which holds nothing of the frame.
    ContentChanged();
    mStoreKey = {};
    PaintBlack(painter, region);
    return true;
  }
  const auto& image = *static_cast<const QImage*>(device);
  if (PaintsInto(painter, image)) {
    KeepStore(painter, region, image);
  } else {
    DrawFrame(painter, region, ImageOver(ViewOf(image), mWindow->devicePixelRatioF()));
  }
  return true;
}

// Qt repaints into the store, which still shows the last frame unless it is another image now.
// Another buffer of the same size (a swapping store's) holds the last frame outside the
// region and an older one inside it, the nearest picture there is until the next frame: the
// last frame's buffer is not read to mend it, since the bridge cannot tell whether Qt has freed
// it. One of another size holds nothing of the frame, and black is what the window shows until
// then.
void QtWindowBridge::KeepStore(QPainter& painter, const QRegion& region, const QImage& image) {
  const StoreImageKey now = KeyOf(mWindow->backingStore(), image);
  if (now.size != mStoreKey.size) {
    PaintBlack(painter, region);
  }
  NoteStoreImage(now);
}
