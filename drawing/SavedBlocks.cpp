/*
 * Copies rectangles of pixels into one flat array so that writes made over them can be undone.
 * Save appends a rectangle's rows and records where they start; Restore walks those records
 * backwards and writes the rows to the same coordinates.
 */
#include "drawing/SavedBlocks.h"

#include <algorithm>

namespace drawing {

namespace {

std::size_t Width(const RECT& rect) { return static_cast<std::size_t>(rect.right - rect.left); }
std::size_t Height(const RECT& rect) { return static_cast<std::size_t>(rect.bottom - rect.top); }

// Grows geometrically, so saving many small blocks copies each pixel a bounded number of times.
template <class T>
void MakeRoom(std::vector<T>& items, std::size_t more) {
  const std::size_t needed = items.size() + more;
  // With 90 items, a capacity of 100 and 20 more to come, this reserves 200 rather than 110.
  if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
}

}  // namespace

bool SavedBlocks::Covers(const RECT& rect) const {
  // A rect that two blocks cover only between them does not count as covered.
  return std::any_of(mBlocks.begin(), mBlocks.end(), [&](const Block& block) {
    return block.rect.left <= rect.left && block.rect.top <= rect.top &&
           block.rect.right >= rect.right && block.rect.bottom >= rect.bottom;
  });
}

void SavedBlocks::Save(const std::uint32_t* bits, std::ptrdiff_t pitch, const RECT& rect) {
  const std::size_t width = Width(rect);
  MakeRoom(mBlocks, 1);
  MakeRoom(mPixels, width * Height(rect));
  // Nothing below allocates: the block is saved whole or, above, not at all.
  mBlocks.push_back(Block{rect, mPixels.size()});
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::uint32_t* row = bits + y * pitch + rect.left;
    mPixels.insert(mPixels.end(), row, row + width);
  }
}

void SavedBlocks::Restore(std::uint32_t* bits, std::ptrdiff_t pitch) const {
  // Where a pixel held 5 at one save and 7 at a later, overlapping one, 7 goes back first and 5
  // last.
  for (auto block = mBlocks.rbegin(); block != mBlocks.rend(); ++block) {
    const std::size_t width = Width(block->rect);
    const std::uint32_t* from = mPixels.data() + block->first;
    for (int y = block->rect.top; y < block->rect.bottom; ++y, from += width) {
      std::copy_n(from, width, bits + y * pitch + block->rect.left);
    }
  }
}

void SavedBlocks::Clear() {
  mBlocks.clear();
  mPixels.clear();
  if (mPixels.capacity() > kKeptPixels) mPixels = {};
}

}  // namespace drawing
