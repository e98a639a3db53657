#pragma once
// A Qt top-level widget as the drawing layer's window, in device pixels.
//
// The window's pixels are the widget's backing store: reads and writes reach the store's image
// itself, and each completed write flushes what it changed to the display, in few rectangles
// (RepaintRegion.h) and one flush. No image of the window's size exists besides the store. The
// frame is composed entirely between BeginWrite and EndWrite, with no event processed in
// between, and a paint on the store is open for that span (StorePaint.h), so the display never
// reads a half-drawn frame and a write never meets pixels the display is still reading.
//
// Reading before the first frame renders the widget, children included, into the store. Once
// a frame has been written it is all the widget should show: the bridge tells the widget's
// owner when the first frame is complete, and leaves it to the widget to stop painting
// anything else (hiding its children, no background fill). The widget's paintEvent calls
// PaintFrame, which leaves the store as it is, so Qt's own repaints (expose, a move or resize
// by the window manager) show the last frame.
//
// A store that hands out another image (one that swaps buffers, or made new ones) holds
// nothing the layer may rely on: Qt may have freed the buffers it knew, so the bridge has the
// layer forget the window and the next frame is copied whole. A store whose paints clear what
// they cover (StorePaint.h) is not used.
//
// Where the store cannot hold frames (no store yet, a translucent window, an image of another
// format or size) the bridge keeps an image of its own instead: writes go there, each
// completed write schedules a repaint, and PaintFrame copies the frame into the store.
//
// The bridge does not own the widget; once the widget is gone it reads and writes nothing.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "drawing/WindowSurface.h"
#include "platform/StorePaint.h"

class QBackingStore;
class QPainter;

class QtWindowBridge : public WindowSurface {
 public:
  // firstFrame runs once, when the first write ends, before the frame is shown.
  explicit QtWindowBridge(QWidget& window, std::function<void()> firstFrame = {});
  ~QtWindowBridge() override;

  RECT ScreenRect() const override;

  // For the widget's paintEvent; region is in logical coordinates, as a paint event gives it.
  // Painting into the store, as Qt's repaints do, it paints nothing while the store holds the
  // last frame; another store image tells the layer that image changed (Qt's swap to another
  // buffer leaves an older frame inside region until the next frame), and one of another size
  // is painted black inside region. Into any other device (a
  // grab, say) it paints the part of the last frame inside region, one frame pixel per device
  // pixel. Returns false, painting nothing, before the first frame.
  bool PaintFrame(QPainter& painter, const QRegion& region);

 protected:
  PixelView DoBeginRead() override;
  PixelView DoBeginWrite() override;
  // The first frame, and a write that may have changed anything, show the whole window; after
  // that a write shows the rectangles it changed, merged into few (RepaintRegion.h).
  void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) override;

  // Shows region (logical coordinates) of the store on the display.
  virtual void Flush(QBackingStore& store, const QRegion& region);

 private:
  enum class Target { None, Store, OwnImage };

  QSize DeviceSize() const;
  QRect LogicalRect() const;
  std::vector<QRect> LogicalRects(std::span<const RECT> rects) const;
  bool NeedsCapture() const;
  PixelView OpenStore(const QRegion& region);
  PixelView Capture();
  PixelView CaptureIntoOwnImage();
  PixelView ReadStore();
  void Present(const QRegion& region);
  void NoteStoreImage(const StoreImageKey& now);
  void KeepStore(QPainter& painter, const QRegion& region, const QImage& image);

  QPointer<QWidget> mWindow;
  std::function<void()> mFirstFrame;
  Target mTarget = Target::None;
  StorePaint mPaint;
  PixelView mWriteView;     // the store's pixels while a write is open on them
  StoreImageKey mStoreKey;  // the store image the last frame is in
  QImage mImage;            // Format_RGB32, device pixels; only while the store cannot be used
  bool mHasFrame = false;
  bool mRendering = false;  // the widget is rendering itself into a capture
};
