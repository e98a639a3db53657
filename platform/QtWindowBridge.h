#pragma once
// A Qt top-level widget as the drawing layer's window, in device pixels.
//
// Reading gives what the widget shows, children included. Writing goes into a frame image;
// each completed write schedules one repaint, and the widget's paintEvent presents the frame
// with PaintFrame. The frame is composed entirely between BeginWrite and EndWrite, with no
// event processed in between, so a repaint never shows a half-drawn frame.
//
// Once a frame has been written it is all the widget should show: the frame already holds the
// pixels the children had and covers every pixel. The bridge tells the widget's owner when the
// first frame is complete, and leaves it to the widget to stop painting anything else (hiding
// its children, no background fill).
//
// The bridge does not own the widget; once the widget is gone it reads and writes nothing.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "drawing/WindowSurface.h"

class QPainter;

class QtWindowBridge : public WindowSurface {
 public:
  // firstFrame runs once, when the first write ends, before the repaint that shows it.
  explicit QtWindowBridge(QWidget& window, std::function<void()> firstFrame = {});

  RECT ScreenRect() const override;

  // Paints the part of the last written frame inside region (logical coordinates, as a paint
  // event gives it) at its place in the widget, one image pixel per device pixel: only that
  // much of the frame is copied. Returns false, painting nothing, before the first frame.
  bool PaintFrame(QPainter& painter, const QRegion& region) const;

 protected:
  PixelView DoBeginRead() override;
  PixelView DoBeginWrite() override;
  // The first frame, and a write that may have changed anything, repaint the whole widget;
  // after that a write repaints the rectangles it changed, merged into few (RepaintRegion.h),
  // with one update.
  void DoEndWrite(std::span<const RECT> changed, bool wholeFrame) override;

 private:
  QSize DeviceSize() const;
  std::vector<QRect> LogicalRects(std::span<const RECT> rects) const;
  void CaptureWindow();
  PixelView View();

  QPointer<QWidget> mWindow;
  std::function<void()> mFirstFrame;
  QImage mImage;  // Format_RGB32, device pixels
  bool mHasFrame = false;
};
