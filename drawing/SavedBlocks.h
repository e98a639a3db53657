#pragma once
// A lender's pixels saved aside, block by block, before its borrower writes over them (see
// BitmapLoan.h); the lender keeps them, as it outlives many borrowers. Blocks may overlap; put back last saved first, they give exactly the pixels
// the lender held before the first write.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/DrawingLayer.h"

namespace drawing {

class SavedBlocks {
 public:
  // Whether one block saved already holds every pixel of rect.
  bool Covers(const RECT& rect) const;
  // Saves rect of the rows at bits (pitch in pixels); rect lies inside them. Throws
  // std::bad_alloc with nothing saved when the memory is not there.
  void Save(const std::uint32_t* bits, std::ptrdiff_t pitch, const RECT& rect);
  // Puts every block back into the rows at bits, last saved first.
  void Restore(std::uint32_t* bits, std::ptrdiff_t pitch) const;
  // Pixels held aside, and the blocks they are in.
  std::size_t Pixels() const { return mPixels.size(); }
  std::size_t Blocks() const { return mBlocks.size(); }
  // Drops every block. The memory stays for the next loan while it is small: a frame saves a
  // few hundred kilobytes each time, and growing that anew every frame costs copies.
  void Clear();

  static constexpr std::size_t kKeptPixels = std::size_t{1} << 18;

 private:
  struct Block {
    RECT rect;
    std::size_t first;  // where its rows start in mPixels
  };
  std::vector<Block> mBlocks;
  std::vector<std::uint32_t> mPixels;
};

}  // namespace drawing
