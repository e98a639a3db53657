#pragma once
// One paint on a top-level widget's backing store, opened and ended as Qt's own repaints do
// (QBackingStore::beginPaint, endPaint), and the store's image while it is open.
//
// Opening the paint is what keeps a write off pixels the display is still reading. On X11 the
// store's image is memory shared with the X server, which reads it after a flush: beginPaint
// waits until the server has done with the region it covers. On Wayland beginPaint hands out
// a buffer the compositor has released, which may be another than the last (a buffer of a new
// size starts blank). Qt 6.4 copies the last buffer whole into another of the same size and
// then, its buffers carrying alpha, clears the region the paint covers: such a store keeps
// nothing of a frame under the next paint, and is not handed out.

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include "drawing/WindowSurface.h"

class QBackingStore;

// What names one store image. When any part differs the image is not the one painted before:
// its pixels are another buffer's, or gone.
struct StoreImageKey {
  const QBackingStore* store = nullptr;
  const uchar* bits = nullptr;
  QSize size;
  qsizetype bytesPerLine = 0;
  QImage::Format format = QImage::Format_Invalid;
  bool operator==(const StoreImageKey&) const = default;
};

class StorePaint {
 public:
  StorePaint() = default;
  ~StorePaint();  // ends a paint still open
  StorePaint(const StorePaint&) = delete;
  StorePaint& operator=(const StorePaint&) = delete;

  // Opens a paint over region (logical coordinates) on the backing store of window, sized to
  // the window first as Qt's repaint sizes it, and returns the store's image. Returns null,
  // with no paint open, where the store cannot hold a frame of deviceSize: the window is not
  // a created top-level, it is translucent or its store's image carries alpha where that
  // makes each paint clear what it covers, or the store's device is not an image of
  // deviceSize in 32-bit words of either opaque format.
  const QImage* Begin(QWidget& window, const QRegion& region, const QSize& deviceSize);
  // Ends the open paint, if any. A store that went with its window is left alone.
  void End();
  bool IsOpen() const { return mStore != nullptr; }
  QBackingStore* Store() const { return mStore; }

 private:
  QPointer<QWidget> mWindow;
  QBackingStore* mStore = nullptr;
};

StoreImageKey KeyOf(const QBackingStore* store, const QImage& image);

// The image's pixels as the drawing layer's view, without detaching the image from the memory
// it shares with the display.
PixelView ViewOf(const QImage& image);
