#pragma once
// The one clipping routine every transfer uses, plain and scaled alike.
//
// Along one axis, destination pixel destStart + i (0 <= i < destLength) takes the source pixel
// under its centre: srcStart + SourceOffset(i, destLength, srcLength). With equal lengths that
// is srcStart + i. Clipping keeps the offsets i whose destination pixel lies in
// [0, destExtent) and whose source pixel lies in [0, srcExtent); the mapping is monotonic, so
// they form one run.

#include <cstdint>

namespace drawing {

struct AxisRun {
  std::int32_t first = 0;  // offset i of the first pixel kept
  std::int32_t count = 0;  // 0 when nothing is left
};

// Lengths must be positive; extents may be 0.
AxisRun ClipAxis(std::int32_t destStart, std::int32_t destLength, std::int32_t destExtent,
                 std::int32_t srcStart, std::int32_t srcLength, std::int32_t srcExtent);

// floor((2i + 1) * srcLength / (2 * destLength)): exact, with no drift however wide the run.
inline std::int32_t SourceOffset(std::int32_t i, std::int32_t destLength,
                                 std::int32_t srcLength) {
  return static_cast<std::int32_t>((2 * std::int64_t{i} + 1) * srcLength /
                                   (2 * std::int64_t{destLength}));
}

}  // namespace drawing
