#pragma once
// Picture 101: a blue five-pointed star, 38 x 38 pixels, on pure black.

#include <QImage>

// Format_RGB32. Nothing of the star touches the outermost ring of pixels.
QImage DrawBlueFigure();
