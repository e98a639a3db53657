#include "platform/StorePaint.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWindow>
#include <utility>

namespace {

// A store whose image carries alpha clears what each paint covers, except X11's, which clears
// only for a translucent window. Qt 6.4's Wayland store makes its buffers in the screen's
// format, premultiplied alpha, so there even an opaque window's paint comes out blank.
bool PaintKeepsPixels(const QImage& image) {
  return !image.hasAlphaChannel() || QGuiApplication::platformName() == QLatin1String("xcb");
}

// Words of 0xffRRGGBB are the same pixels in either format: an opaque window's store is
// RGB32, or on X11 its premultiplied twin, which shares the layout.
bool HoldsFrames(const QImage& image, const QSize& deviceSize) {
  const bool opaqueWords = image.format() == QImage::Format_RGB32 ||
                           image.format() == QImage::Format_ARGB32_Premultiplied;
  return opaqueWords && !image.isNull() && image.size() == deviceSize &&
         image.bytesPerLine() >= qsizetype{4} * image.width() && image.bytesPerLine() % 4 == 0 &&
         PaintKeepsPixels(image);
}

// The store Qt paints this window into, when that store keeps what is painted into it.
QBackingStore* KeepingStore(QWidget& window) {
  if (!window.isWindow() || window.testAttribute(Qt::WA_TranslucentBackground)) return nullptr;
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || handle->handle() == nullptr || handle->format().hasAlpha()) {
    return nullptr;
  }
  return window.backingStore();
}

}  // namespace

StorePaint::~StorePaint() { End(); }

const QImage* StorePaint::Begin(QWidget& window, const QRegion& region, const QSize& deviceSize) {
  End();
  QBackingStore* store = KeepingStore(window);
  if (store == nullptr || deviceSize.isEmpty()) return nullptr;
  if (store->size() != window.size()) store->resize(window.size());
  store->beginPaint(region);
  mWindow = &window;
  mStore = store;
  const QPaintDevice* device = store->paintDevice();
  if (device != nullptr && device->devType() == QInternal::Image) {
    const auto* image = static_cast<const QImage*>(device);
    if (HoldsFrames(*image, deviceSize)) return image;
  }
  End();
  return nullptr;
}

void StorePaint::End() {
  QBackingStore* store = std::exchange(mStore, nullptr);
  if (store != nullptr && !mWindow.isNull() && mWindow->backingStore() == store) store->endPaint();
  mWindow.clear();
}

StoreImageKey KeyOf(const QBackingStore* store, const QImage& image) {
  return StoreImageKey{store, image.constBits(), image.size(), image.bytesPerLine(),
                       image.format()};
}

PixelView ViewOf(const QImage& image) {
  if (image.isNull()) return {};
  return PixelView{reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits())),
                   image.width(), image.height(), static_cast<int>(image.bytesPerLine() / 4)};
}
