#include "IconArt.h"

#include <QPainter>
#include <algorithm>

#include "StarShape.h"
#include "TransparentCanvas.h"

namespace {

// The drawing is laid out on a 32-unit grid and scaled to the side asked for.
constexpr double kGrid = 32.0;

void DrawStreaks(QPainter& painter, double unit) {
  painter.setPen(QPen(QColor(0, 255, 255), std::max(1.2, 2.5 * unit), Qt::SolidLine, Qt::RoundCap));
  const QLineF streaks[] = {
      {3.5, 28.5, 12.5, 19.5},
      {2.5, 19.5, 9.5, 16.5},
      {12.5, 29.5, 15.5, 22.5},
  };
  for (const QLineF& streak : streaks) {
    painter.drawLine(QLineF(streak.p1() * unit, streak.p2() * unit));
  }
}

void DrawStar(QPainter& painter, double unit) {
  painter.setPen(QPen(QColor(0, 0, 128), std::max(1.0, 1.5 * unit), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  painter.setBrush(QColor(255, 255, 0));
  painter.drawPolygon(StarPolygon(QPointF(20.0, 12.5) * unit, 10.5 * unit, 5.0 * unit, 5));
}

}  // namespace

QImage DrawIconArt(int side, Edges edges) {
  QImage canvas = TransparentCanvas(side);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing, edges == Edges::Smooth);
  const double unit = side / kGrid;
  DrawStreaks(painter, unit);
  DrawStar(painter, unit);
  painter.end();
  return canvas;
}
