#include "TransparentCanvas.h"

QImage TransparentCanvas(int side) {
  QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  return canvas;
}
