#pragma once
// The outline of a many-pointed star, shared by the blue figure and the icon.

#include <QPointF>
#include <QPolygonF>

// A star of `points` tips around `centre`, the first tip straight up. The tips lie on the
// circle of outerRadius and the notches between them on the circle of innerRadius (pixels).
QPolygonF StarPolygon(QPointF centre, double outerRadius, double innerRadius, int points);
