#include "drawing/TransferClip.h"

#include <algorithm>

namespace drawing {

namespace {

std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator) {
  // denominator > 0
  return numerator >= 0 ? (numerator + denominator - 1) / denominator
                        : -((-numerator) / denominator);
}

// The smallest offset i whose source offset is at least target, for 0 <= target <= srcLength.
// SourceOffset(i) >= t  <=>  (2i + 1) * srcLength >= 2 * destLength * t.
std::int64_t FirstOffsetReaching(std::int64_t target, std::int64_t destLength,
                                 std::int64_t srcLength) {
  if (target <= 0) return 0;
  // target <= srcLength < 2^31, so the product stays below 2^63.
  return CeilDiv(CeilDiv(2 * destLength * target, srcLength) - 1, 2);
}

}  // namespace

AxisRun ClipAxis(std::int32_t destStart, std::int32_t destLength, std::int32_t destExtent,
                 std::int32_t srcStart, std::int32_t srcLength, std::int32_t srcExtent) {
  if (destLength <= 0 || srcLength <= 0) return {};
  // 64-bit throughout: start + length may pass the 32-bit range.
  const std::int64_t length = destLength;
  std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{destStart});
  std::int64_t end = std::min<std::int64_t>(length, std::int64_t{destExtent} - destStart);
  if (destLength == srcLength) {
    // Offset i reads source offset i: the run is where both intervals overlap, as the general
    // path below finds with its divisions.
    first = std::max(first, -std::int64_t{srcStart});
    end = std::min(end, std::int64_t{srcExtent} - srcStart);
    if (end <= first) return {};
    return AxisRun{static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first)};
  }

  const auto clampTarget = [&](std::int64_t target) {
    return std::clamp<std::int64_t>(target, 0, srcLength);
  };
  first = std::max(first, FirstOffsetReaching(clampTarget(-std::int64_t{srcStart}), length,
                                              srcLength));
  end = std::min(end, FirstOffsetReaching(clampTarget(std::int64_t{srcExtent} - srcStart),
                                          length, srcLength));
  if (end <= first) return {};
  return AxisRun{static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - first)};
}

}  // namespace drawing
