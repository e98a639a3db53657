#pragma once
// The blank a drawing starts from.

#include <QImage>

// side x side pixels of Format_ARGB32_Premultiplied, every pixel fully transparent, so that
// afterwards each pixel's alpha says how much of it the drawing covered.
QImage TransparentCanvas(int side);
