#include "engine/SpriteBlock.h"

#include "runtime/CheckedMath.h"

float SpriteScale(std::int32_t SizeStep) { return static_cast<float>(SizeStep / 20.0); }

RECT SpriteBlock(std::int32_t X, std::int32_t Y, float scale, std::int32_t picWidth,
                 std::int32_t picHeight) {
  const double scaledWidth = static_cast<double>(scale) * picWidth;
  const double scaledHeight = static_cast<double>(scale) * picHeight;
  RECT block{};
  SetRect(&block, X, Y, RoundToInt32(scaledWidth + X + 1), RoundToInt32(scaledHeight + Y + 1));
  OffsetRect(&block, RoundToInt32(scaledWidth / 2), RoundToInt32(scaledHeight / 2));
  return block;
}
