#pragma once
// A bitmap lending its storage to a fresh bitmap of its size and format, in place of a whole
// copy into it. The program copies its full-screen background into a new frame every frame;
// borrowed, the frame's own screen-sized storage is never touched, so it never becomes
// resident, and the copy costs nothing.
//
// While lent, the lender's storage holds the borrower's pixels. Before each write through the
// borrower the lender's pixels under it are saved aside; when the borrower goes they are put
// back, so the lender's storage holds exactly its own pixels again. Any other access to the
// lender first reclaims: the borrower copies the pixels into its own storage and the lender is
// restored. Every call thus sees exactly the pixels a real copy would have left. Neither
// content track changes by lending, saving or restoring: each tells of its bitmap's pixels,
// wherever they lie.

#include <cstddef>
#include <cstdint>

#include "drawing/DrawingLayer.h"
#include "drawing/DrawingObjects.h"

namespace drawing {

// Lends lender's pixels to borrower, as a whole copy from lender would leave them. Only a
// bitmap whose own pixels were never reached borrows, only from a settled bitmap of its size
// and format, and neither is in another loan. False, with nothing changed, otherwise.
bool Lend(BitmapObject& lender, BitmapObject& borrower);
// A borrower copies its pixels into its own storage and the loan ends; nothing for a bitmap
// that is not borrowing. Allocates nothing: the borrower's own storage exists already.
void Reclaim(BitmapObject& borrower);
// Ends a loan without copying: the borrower is going, or about to be overwritten whole, and
// its own storage is left untouched.
void GiveBack(BitmapObject& borrower);
// Makes a bitmap's storage hold its own pixels, for any access but through a borrower: a
// lender takes its pixels back.
void SettleLoan(BitmapObject& bitmap);
// Before a write into rect (inside the bitmap) through a borrower: the lender's pixels there
// are saved. Past the bound on what is saved, or without memory to save, the borrower
// reclaims instead and is written in its own storage.
void SaveBeforeWrite(BitmapObject& borrower, const RECT& rect);
// The pixels bitmap holds as stored values, into rows at out of pitchPixels, without
// settling anything: a pending fill stays pending and a loan goes on.
void ReadPixelsInPlace(const BitmapObject& bitmap, std::uint32_t* out, std::ptrdiff_t pitchPixels);

// A borrower saves at most this share of its pixels (one in kSavedShare), in at most
// kMaxSavedBlocks blocks (each write looks through them), before it reclaims. A frame saves one
// block a star.
constexpr std::size_t kSavedShare = 4;
constexpr std::size_t kMaxSavedBlocks = 256;

}  // namespace drawing
