#pragma once
// Two frames as a competent Qt programmer would draw the engine's scene, painting straight
// into the window's image the way a paintEvent paints into the backing store:
// - FullRedrawPeer draws the background, then every star's sprite scaled into its place;
// - ChangedOnlyPeer keeps the last frame in the window, puts the background back where the
//   last frame's stars were and draws this frame's stars.
// Both key the picture once, to an alpha channel (black is transparent), paint with QPainter
// and smoothing off, and keep every image on storage aligned as the drawing layer's is. Like
// the engine on its memory window, neither does anything further to present the frame.

#include <QImage>
#include <QRect>
#include <vector>

#include "bench/AlignedImage.h"
#include "bench/StarFlights.h"
#include "bench/StarScene.h"

class QtPeer {
 public:
  virtual ~QtPeer() = default;
  virtual void DrawFrame(const FrameSprites& sprites) = 0;
  // Format_RGB32, the scene's size.
  const QImage& Window() const { return mWindow.Image(); }

 protected:
  // The window starts as the background with no star on it.
  explicit QtPeer(const StarScene& scene);

  AlignedImage mBackground;
  AlignedImage mSprite;  // the picture keyed to alpha
  AlignedImage mWindow;
};

class FullRedrawPeer : public QtPeer {
 public:
  explicit FullRedrawPeer(const StarScene& scene) : QtPeer(scene) {}
  void DrawFrame(const FrameSprites& sprites) override;
};

class ChangedOnlyPeer : public QtPeer {
 public:
  explicit ChangedOnlyPeer(const StarScene& scene);
  void DrawFrame(const FrameSprites& sprites) override;

 private:
  // The parts of the window the last frame's sprites covered, clipped to it.
  std::vector<QRect> mLastDrawn;
};
