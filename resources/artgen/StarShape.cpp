#include "StarShape.h"

#include <cmath>
#include <numbers>

QPolygonF StarPolygon(QPointF centre, double outerRadius, double innerRadius, int points) {
  QPolygonF polygon;
  const int corners = 2 * points;
  for (int i = 0; i < corners; ++i) {
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Angles run clockwise from straight up; y grows downward.
    const double angle = std::numbers::pi * i / points;
    polygon << QPointF(centre.x() + radius * std::sin(angle),
                       centre.y() - radius * std::cos(angle));
  }
  return polygon;
}
