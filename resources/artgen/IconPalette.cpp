#include "IconPalette.h"

namespace {

constexpr int kCoveredAlpha = 128;

}  // namespace

QList<QRgb> MonochromePalette() { return {qRgb(0, 0, 0), qRgb(255, 255, 255)}; }

QList<QRgb> SixteenColourPalette() {
  return {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
  };
}

QImage ReduceToPalette(const QImage& drawing, const QList<QRgb>& palette) {
  // The colour match sees each pixel in the colour it was drawn in, at full strength;
  // coverage decides transparency separately.
  const QImage straight = drawing.convertToFormat(QImage::Format_ARGB32);
  QImage reduced = straight.convertToFormat(QImage::Format_RGB32)
                       .convertToFormat(QImage::Format_Indexed8, palette);
  QList<QRgb> table = palette;
  table.append(qRgba(0, 0, 0, 0));
  reduced.setColorTable(table);
  const auto transparent = static_cast<uint>(palette.size());
  for (int y = 0; y < straight.height(); ++y) {
    for (int x = 0; x < straight.width(); ++x) {
      if (qAlpha(straight.pixel(x, y)) < kCoveredAlpha) reduced.setPixel(x, y, transparent);
    }
  }
  return reduced;
}
