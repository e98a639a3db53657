#pragma once
// The drawing layer's one piece of global state: the handle table, the storage pool and the
// stock bitmap. Single-threaded, like every call of the layer.

#include <cstddef>
#include <memory>

#include "drawing/DrawingLayer.h"
#include "drawing/HandleTable.h"
#include "drawing/SurfacePool.h"

namespace drawing {

struct DrawingState {
  DrawingState();
  // The pool is declared first so it is destroyed last: the table's bitmaps are gone by then.
  SurfacePool pool;
  HandleTable objects;
  HBITMAP stockBitmap = 0;  // the 1x1 monochrome bitmap every fresh memory context holds
  // Whether a full-surface copy may rely on what the tracks know. Off, the layer still keeps
  // every track but copies every full surface whole: tests compare the two.
  bool copyTracking = true;
  // Whether a fresh bitmap borrows the storage of the bitmap copied whole into it
  // (BitmapLoan.h). Off, every such copy copies: tests compare the two.
  bool lending = true;
};

// Created on first use; everything it holds is freed when the program ends. Inline: every call
// of the layer asks for it, several times.
inline DrawingState& Drawing() {
  static DrawingState state;
  return state;
}

// Largest bitmap in pixels: 1 GiB of storage, far beyond any screen.
constexpr std::size_t kMaxBitmapPixels = std::size_t{1} << 28;

// A new bitmap object with storage from the pool; 0 for an unsupported format, a zero,
// negative or too large size, or when memory runs out.
HBITMAP CreateBitmapObject(int width, int height, int bitsPerPixel);
// Takes a bitmap object out of the table; its storage goes back to the pool once no call
// holds it any more. The caller has checked that it may go.
void DestroyBitmapObject(HBITMAP bitmap);
// A fresh context object, null when memory runs out.
std::shared_ptr<ContextObject> NewContext();
// The bitmap a memory context holds.
BitmapObject* SelectedBitmap(const ContextObject& context);

}  // namespace drawing
