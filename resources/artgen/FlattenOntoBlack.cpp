#include "FlattenOntoBlack.h"

#include <algorithm>

namespace {

constexpr int kCoveredAlpha = 128;
// The darkest brightest-channel a shown pixel may have: well clear of black, so no figure
// pixel is mistaken for the surround by eye or by the mask.
constexpr int kVisibleFloor = 48;

QRgb LiftFromBlack(QRgb colour) {
  const int brightest = std::max({qRed(colour), qGreen(colour), qBlue(colour)});
  if (brightest >= kVisibleFloor) return qRgb(qRed(colour), qGreen(colour), qBlue(colour));
  if (brightest == 0) return qRgb(kVisibleFloor, kVisibleFloor, kVisibleFloor);
  // Scaling keeps the hue of a dark shade while bringing it up to the floor.
  const auto lift = [brightest](int channel) { return channel * kVisibleFloor / brightest; };
  return qRgb(lift(qRed(colour)), lift(qGreen(colour)), lift(qBlue(colour)));
}

}  // namespace

QImage FlattenOntoBlack(const QImage& drawing) {
  // Straight (not premultiplied) alpha gives an edge pixel the colour it was drawn in.
  const QImage straight = drawing.convertToFormat(QImage::Format_ARGB32);
  QImage picture(straight.size(), QImage::Format_RGB32);
  for (int y = 0; y < straight.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < straight.width(); ++x) {
      out[x] = qAlpha(in[x]) >= kCoveredAlpha ? LiftFromBlack(in[x]) : qRgb(0, 0, 0);
    }
  }
  return picture;
}
