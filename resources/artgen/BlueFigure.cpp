#include "BlueFigure.h"

#include <QPainter>
#include <QRadialGradient>

#include "FlattenOntoBlack.h"
#include "TransparentCanvas.h"
#include "StarShape.h"

namespace {

constexpr int kSide = 38;

}  // namespace

QImage DrawBlueFigure() {
  QImage canvas = TransparentCanvas(kSide);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  // A five-pointed star reaches further above its centre than below, so the centre sits low
  // to leave an even margin at top and bottom.
  const QPointF centre(kSide / 2.0, 20.6);
  const QPolygonF star = StarPolygon(centre, 17.4, 7.0, 5);

  // Pale at the heart, deepening to royal blue at the tips, so the star reads as lit from
  // within when it is small and as a shape when it is large.
  QRadialGradient glow(QPointF(centre.x(), centre.y() - 2.0), 18.0);
  glow.setColorAt(0.0, QColor(215, 235, 255));
  glow.setColorAt(0.35, QColor(110, 165, 255));
  glow.setColorAt(1.0, QColor(25, 55, 215));
  painter.setBrush(glow);
  painter.drawPolygon(star);

  // A lighter rim picks the outline out against the black.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(80, 140, 255), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(star);
  painter.end();

  return FlattenOntoBlack(canvas);
}
