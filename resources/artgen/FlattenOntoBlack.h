#pragma once
// Turns a drawing made on a transparent canvas into a picture on pure black, for pictures whose
// black is the mask colour that the engine leaves out.

#include <QImage>

// Every pixel at least half covered by the drawing keeps the drawing's own colour at full
// strength, lifted clear of black where the drawing was that dark; every other pixel becomes
// pure black (0, 0, 0). Returns a Format_RGB32 image of the same size.
//
// Blending antialiased edges towards black would leave a ring of near-black pixels that the
// mask keeps and the screen shows as a dark fringe, so edges are cut, not faded.
QImage FlattenOntoBlack(const QImage& drawing);
