/*
 * Predicts a transparent copy one pixel at a time. ExpectedAfterTransparentCopy walks the
 * destination row by row, keeps its own word outside the block and asks BlockPixel inside it. An
 * entry without a value marks a pixel whose outcome is left open.
 */
#include "testing/BltTransparentReference.h"

namespace {

std::optional<std::uint32_t> BlockPixel(const Image& dest, const Image& source,
                                        const Image* back, std::uint32_t maskWord,
                                        long long sx, long long sy, int x, int y) {
  if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) return std::nullopt;
  const std::uint32_t word = source.At(static_cast<int>(sx), static_cast<int>(sy));
  if (word != maskWord) return word;
  if (back == nullptr) return dest.At(x, y);
  if (!back->Contains(x, y)) return std::nullopt;
  return back->At(x, y);
}

}  // namespace

std::vector<std::optional<std::uint32_t>> ExpectedAfterTransparentCopy(
    const Image& dest, const Image& source, const Image* back, const TransparentCopy& copy) {
  // A negative side is kept, as 0 alone falls back to the source's; i < w then fails for i from 0
  // up and the block is empty.
  const long long w = copy.width != 0 ? copy.width : source.width;
  const long long h = copy.height != 0 ? copy.height : source.height;
  const std::uint32_t maskWord = Word(copy.transColor);

  std::vector<std::optional<std::uint32_t>> expected;
  expected.reserve(dest.words.size());
  for (int y = 0; y < dest.height; ++y) {
    for (int x = 0; x < dest.width; ++x) {
      // In 64 bits: positions near the ends of the 32-bit range must not wrap here either.
      const long long i = static_cast<long long>(x) - copy.destX;
      const long long j = static_cast<long long>(y) - copy.destY;
      const bool inBlock = i >= 0 && j >= 0 && i < w && j < h;
      // With destX 10 and srcX 3, destination x 12 gives i = 2 and source x 5.
      expected.push_back(inBlock ? BlockPixel(dest, source, back, maskWord, copy.srcX + i,
                                              copy.srcY + j, x, y)
                                 : dest.At(x, y));
    }
  }
  return expected;
}
