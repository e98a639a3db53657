#pragma once
// The region a window repaints for the rectangles one frame changed.
//
// Each rectangle of a repainted region costs a copy of its own on the way to the display (a
// drawImage into the backing store, then one more in the display server for each rectangle
// of the clip), and the region splits rectangles that share rows into bands, so forty star
// blocks would reach the display as forty to a hundred small copies. Rectangles are merged
// into their bounding rectangle wherever that repaints at most kMergeSlackPixels pixels that
// did not change; a star's last and present blocks, which overlap, always become one. All the
// changed rectangles become one when their bounding rectangle is that cheap as well.
//
// Repainting an unchanged pixel shows the same pixel again, so the region only has to cover
// every changed one.

#include <QRect>
#include <QRegion>
#include <span>

// About what one more rectangle in a copy costs, in pixels copied.
inline constexpr qint64 kMergeSlackPixels = 4096;

// A region covering every rectangle of changed (empty ones ignored) in few rectangles.
QRegion RepaintRegion(std::span<const QRect> changed);
