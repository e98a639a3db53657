/*
 * Lets a fresh bitmap use another's storage by linking the two through their lender and borrower
 * pointers. Lend sets the link, and SaveBeforeWrite has to run ahead of a write through the
 * borrower. The loan ends in EndLoan, reached through Reclaim when the borrower's pixels are still
 * needed and through GiveBack when they are not. SettleLoan starts from the lender's side.
 */
#include "drawing/BitmapLoan.h"

#include <algorithm>
#include <new>

namespace drawing {

namespace {

std::size_t PixelCount(const BitmapObject& bitmap) {
  return static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
}

bool InLoan(const BitmapObject& bitmap) {
  return bitmap.lender != nullptr || bitmap.borrower != nullptr;
}

// The lender holds its own pixels again and both bitmaps are free of the loan.
void EndLoan(BitmapObject& borrower) {
  BitmapObject& lender = *borrower.lender;
  lender.saved.Restore(lender.buffer.pixels.get(), lender.width);
  lender.saved.Clear();
  lender.borrower = nullptr;
  borrower.lender = nullptr;
  // Pixels() now leads to the borrower's own storage, so a view taken during the loan is stale.
  ++borrower.storageGeneration;
}

}  // namespace

bool Lend(BitmapObject& lender, BitmapObject& borrower) {
  if (&lender == &borrower || !borrower.fillPending || lender.fillPending) return false;
  if (InLoan(lender) || InLoan(borrower) || lender.stock || borrower.stock) return false;
  if (lender.width != borrower.width || lender.height != borrower.height ||
      lender.Format() != borrower.Format()) {
    return false;
  }
  // The borrower's contents are now the lender's pixels; left pending, the fill would make
  // ReadPixelsInPlace return fillValue instead.
  borrower.fillPending = false;
  borrower.lender = &lender;
  lender.borrower = &borrower;
  ++borrower.storageGeneration;
  borrower.buffer.content.CopiedFrom(lender.buffer.content);
  return true;
}

void Reclaim(BitmapObject& borrower) {
  if (borrower.lender == nullptr) return;
  // Copied before EndLoan, which puts the lender's saved pixels back over what the borrower wrote.
  std::copy_n(borrower.lender->buffer.pixels.get(), PixelCount(borrower),
              borrower.buffer.pixels.get());
  EndLoan(borrower);
}

void GiveBack(BitmapObject& borrower) {
  if (borrower.lender != nullptr) EndLoan(borrower);
}

void SettleLoan(BitmapObject& bitmap) {
  if (bitmap.borrower != nullptr) Reclaim(*bitmap.borrower);
}

void SaveBeforeWrite(BitmapObject& borrower, const RECT& rect) {
  if (borrower.lender == nullptr) return;
  SavedBlocks& saved = borrower.lender->saved;
  if (saved.Covers(rect)) return;
  const std::size_t area = static_cast<std::size_t>(rect.right - rect.left) *
                           static_cast<std::size_t>(rect.bottom - rect.top);
  // For 1000 by 800 pixels the bound is 200000: with 150000 saved, a 300 by 200 write would make
  // 210000, so the borrower reclaims.
  if (saved.Pixels() + area > PixelCount(borrower) / kSavedShare ||
      saved.Blocks() >= kMaxSavedBlocks) {
    Reclaim(borrower);
    return;
  }
  try {
    saved.Save(borrower.lender->buffer.pixels.get(), borrower.width, rect);
  } catch (const std::bad_alloc&) {
    Reclaim(borrower);
  }
}

void ReadPixelsInPlace(const BitmapObject& bitmap, std::uint32_t* out,
                       std::ptrdiff_t pitchPixels) {
  const auto width = static_cast<std::size_t>(bitmap.width);
  // Tested first because storage under a pending fill does not hold the fill value yet.
  if (bitmap.fillPending) {
    for (int y = 0; y < bitmap.height; ++y) std::fill_n(out + y * pitchPixels, width, bitmap.fillValue);
    return;
  }
  const std::uint32_t* bits = bitmap.Pixels();
  for (int y = 0; y < bitmap.height; ++y) {
    std::copy_n(bits + std::ptrdiff_t{y} * bitmap.width, width, out + y * pitchPixels);
  }
  // A lender's storage holds its borrower's pixels; its own are what the borrower saved.
  if (bitmap.borrower != nullptr) bitmap.saved.Restore(out, pitchPixels);
}

}  // namespace drawing
