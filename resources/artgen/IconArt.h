#pragma once
// The application icon's drawing: a yellow star flying out of the corner, trailing three
// streaks, on a transparent background.

#include <QImage>

enum class Edges { Smooth, Crisp };

// Format_ARGB32_Premultiplied, side x side pixels. Smooth edges suit the full-colour sizes;
// crisp ones the few-colour images, where a blended edge would fall to an unrelated palette
// colour. Thin strokes keep a width of at least one pixel, so the drawing holds at 16 pixels.
QImage DrawIconArt(int side, Edges edges);
