#pragma once
// What a window shows on screen: its backing store's pixels, copied out.

#include <QBackingStore>
#include <QImage>
#include <QWidget>

inline const QImage* StoreDevice(QBackingStore& store) {
  const QPaintDevice* device = store.paintDevice();
  return device != nullptr && device->devType() == QInternal::Image
             ? static_cast<const QImage*>(device)
             : nullptr;
}

inline QImage StoreImage(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return {};
  store->beginPaint(QRegion());
  const QImage* image = StoreDevice(*store);
  // A deep copy: an image sharing the store's data would make the store detach from it.
  const QImage copy =
      image != nullptr ? image->copy().convertToFormat(QImage::Format_RGB32) : QImage();
  store->endPaint();
  return copy;
}

// The first pixel of the store's image, where the window's pixels live.
inline const uchar* StoreBits(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return nullptr;
  store->beginPaint(QRegion());
  const QImage* image = StoreDevice(*store);
  const uchar* bits = image != nullptr ? image->constBits() : nullptr;
  store->endPaint();
  return bits;
}

// What the display was last handed: the store's image as it is, outside any paint, which on a
// store that swaps buffers is the one painted last. Opening a paint to read it, as StoreImage
// does, could itself move such a store to another buffer.
inline QImage ShownImage(QWidget& window) {
  QBackingStore* store = window.backingStore();
  const QImage* image = store != nullptr ? StoreDevice(*store) : nullptr;
  return image != nullptr ? image->copy().convertToFormat(QImage::Format_RGB32) : QImage();
}
