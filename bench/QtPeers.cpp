#include "bench/QtPeers.h"

#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace {

// The picture keyed on black as ARGB32_Premultiplied: a black pixel becomes transparent (all
// zero), every other pixel opaque. Done once; the painter then blends by alpha alone.
AlignedImage KeyedSprite(const StarScene& scene) {
  AlignedImage sprite(scene.PictureWidth(), scene.PictureHeight(),
                      QImage::Format_ARGB32_Premultiplied);
  const std::vector<std::uint32_t>& picture = scene.PicturePixels();
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const std::uint32_t rgb = picture[i] & 0x00ffffffu;
    sprite.Pixels()[i] = rgb == 0 ? 0u : (rgb | 0xff000000u);
  }
  return sprite;
}

QRect TargetRect(const SpritePlacement& sprite) {
  return QRect(sprite.left, sprite.top, sprite.width, sprite.height);
}

}  // namespace

QtPeer::QtPeer(const StarScene& scene)
    : mBackground(scene.Background(), scene.Window().Width(), scene.Window().Height(),
                  QImage::Format_RGB32),
      mSprite(KeyedSprite(scene)),
      mWindow(scene.Background(), scene.Window().Width(), scene.Window().Height(),
              QImage::Format_RGB32) {}

void FullRedrawPeer::DrawFrame(const FrameSprites& sprites) {
  QPainter painter(&mWindow.Image());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(0, 0, mBackground.Image());
  for (const SpritePlacement& sprite : sprites) {
    painter.drawImage(TargetRect(sprite), mSprite.Image());
  }
}

ChangedOnlyPeer::ChangedOnlyPeer(const StarScene& scene) : QtPeer(scene) {
  mLastDrawn.reserve(static_cast<std::size_t>(StarScene::kStarCount));
}

void ChangedOnlyPeer::DrawFrame(const FrameSprites& sprites) {
  const QRect frame = mWindow.Image().rect();
  QPainter painter(&mWindow.Image());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& drawn : mLastDrawn) {
    painter.drawImage(drawn.topLeft(), mBackground.Image(), drawn);
  }
  mLastDrawn.clear();
  for (const SpritePlacement& sprite : sprites) {
    const QRect target = TargetRect(sprite);
    painter.drawImage(target, mSprite.Image());
    const QRect drawn = target.intersected(frame);
    if (!drawn.isEmpty()) mLastDrawn.push_back(drawn);
  }
}
