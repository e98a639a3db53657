#pragma once
// A Qt top-level widget as the drawing layer's window, in device pixels.
//
// Reading gives what the widget shows, children included. Writing goes into a frame image;
// each completed write schedules one repaint, and the widget's paintEvent presents the frame
// with PaintFrame. The frame is composed entirely between BeginWrite and EndWrite, with no
// event processed in between, so a repaint never shows a half-drawn frame.
//
// Once a frame has been written it is all the widget shows: the frame already holds the
// pixels the children had, so the children are hidden lest they paint over what was drawn
// under them, and the widget stops filling its background (auto-fill off, opaque paint
// events), since the frame covers every pixel of it.
//
// The bridge does not own the widget; once the widget is gone it reads and writes nothing.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "drawing/WindowSurface.h"

class QPainter;

class QtWindowBridge : public WindowSurface {
 public:
  explicit QtWindowBridge(QWidget& window);

  RECT ScreenRect() const override;

  bool HasFrame() const { return mHasFrame; }
  // Paints the last written frame at the widget's origin, one image pixel per device pixel.
  // Returns false, painting nothing, before the first frame.
  bool PaintFrame(QPainter& painter) const;
  // The same, for the part of the widget inside region (logical coordinates, as a paint event
  // gives it): only that much of the frame is copied.
  bool PaintFrame(QPainter& painter, const QRegion& region) const;

 protected:
  PixelView DoBeginRead() override;
  PixelView DoBeginWrite() override;
  // The first frame, and a write that may have changed anything, repaint the whole widget;
  // after that only the rectangles a write changed are repainted.
  void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) override;

 private:
  QSize DeviceSize() const;
  QRegion LogicalRegion(std::span<const RECT> rects) const;
  void CaptureWindow();
  PixelView View();
  void CoverWindow();

  QPointer<QWidget> mWindow;
  QImage mImage;  // Format_RGB32, device pixels
  bool mHasFrame = false;
};
