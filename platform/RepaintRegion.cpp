#include "platform/RepaintRegion.h"

#include <vector>

namespace {

qint64 Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

// The pixels the bounding rectangle of a and b covers that neither of them does.
qint64 WasteOfMerging(const QRect& a, const QRect& b) {
  return Area(a | b) - (Area(a) + Area(b) - Area(a & b));
}

}  // namespace

QRegion RepaintRegion(std::span<const QRect> changed) {
  std::vector<QRect> boxes;
  boxes.reserve(changed.size());
  QRect bounds;
  for (const QRect& rect : changed) {
    if (rect.isEmpty()) continue;
    boxes.push_back(rect);
    bounds |= rect;
  }
  if (boxes.empty()) return {};

  // A box that grows may now reach boxes it was compared with before, so it is compared with
  // those after it again, and passes repeat until one merges nothing: for a frame's few dozen
  // rectangles that is one or two passes of a thousand comparisons.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size();) {
        if (WasteOfMerging(boxes[i], boxes[j]) <= kMergeSlackPixels) {
          boxes[i] |= boxes[j];
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          j = i + 1;
        } else {
          ++j;
        }
      }
    }
  }

  QRegion region;
  for (const QRect& box : boxes) region += box;
  // The region counts what the display will copy: its banded rectangles.
  qint64 regionCost = region.rectCount() * kMergeSlackPixels;
  for (const QRect& rect : region) regionCost += Area(rect);
  if (Area(bounds) + kMergeSlackPixels <= regionCost) return QRegion(bounds);
  return region;
}
