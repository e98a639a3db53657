#pragma once
// Where one star's sprite goes: the scale of its picture and the block the transparent copy
// is asked to fill.

#include <cstdint>

#include "bitmap/modApiFunc.h"

// SizeStep / 20 as a single, 0.30 to 1.00 for the steps a frame gives.
float SpriteScale(std::int32_t SizeStep);

// The block for a star at (X, Y): from (X, Y) to round(scale * size + X + 1) and
// round(scale * size + Y + 1), then moved right and down by half the scaled size, so the star's
// point lies above and to the left of the sprite. The two roundings (ties to even) can fall
// apart where scale * size ends in exactly one half, making the block as wide as the scaled
// picture or two pixels wider by the parity of X; otherwise it is one pixel wider. A bound
// that does not fit 32 bits raises the Overflow run-time error.
RECT SpriteBlock(std::int32_t X, std::int32_t Y, float scale, std::int32_t picWidth,
                 std::int32_t picHeight);
