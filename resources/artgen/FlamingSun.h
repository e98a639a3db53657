#pragma once
// Picture 102: a yellow sun in a ring of flames, 51 x 51 pixels, on pure black.

#include <QImage>

// Format_RGB32. The longest of the dark outer flames run off the top, left and bottom edges.
// Four embers of colour (1, 0, 0) lie in the black surround, each with black all around it:
// nearly black yet not the mask colour, so they are drawn wherever the picture is.
// Returns a null image if an ember would not fall in the surround.
QImage DrawFlamingSun();
