#pragma once
// What BltTransparent must leave on its destination, worked out pixel by pixel without any
// block transfer, to hold the real thing against.

#include <cstdint>
#include <optional>
#include <vector>

#include "testing/PixelImage.h"

struct TransparentCopy {
  COLORREF transColor = 0;
  int destX = 0;
  int destY = 0;
  int width = 0;  // 0: the source's own
  int height = 0;
  int srcX = 0;
  int srcY = 0;
};

// The destination afterwards, one entry a pixel. Inside the block, a source pixel other than
// the mask colour is copied and a mask-coloured one shows the background: the destination's
// own pixel, or back's at the same place when back is given. Image whose outcome is not
// settled have no value: block pixels beyond the source, and background pixels beyond back.
std::vector<std::optional<std::uint32_t>> ExpectedAfterTransparentCopy(
    const Image& dest, const Image& source, const Image* back, const TransparentCopy& copy);
