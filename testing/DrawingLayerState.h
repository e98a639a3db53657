#pragma once
// The drawing layer's state as tests, benchmarks and the fuzzer set it; the program never does.

#include <cstdint>

#include "drawing/DrawingLayer.h"

struct DrawingLayerOptions {
  // Off, every full-surface copy copies everything instead of relying on what the layer knows
  // of both surfaces; the pixels must come out the same.
  bool copyTracking = true;
  // Off, a fresh bitmap copied whole from another copies the pixels instead of borrowing the
  // other's storage; the pixels must come out the same.
  bool lending = true;
};

// What random call sequences run under, each in turn: everything the layer may rely on, no copy
// tracking, and no lending. Each must hold every pixel the model holds.
inline constexpr DrawingLayerOptions kCheckedLayerOptions[] = {
    {.copyTracking = true, .lending = true},
    {.copyTracking = false, .lending = true},
    {.copyTracking = true, .lending = false},
};

// Empties the storage pool and sets the options, so what follows runs as in a fresh program.
// Live objects stay as they are.
void ResetDrawingLayer(DrawingLayerOptions options = {});

// Reads a bitmap's pixels as ReadBitmapPixels gives them, but leaves them where they lie: a
// lent bitmap stays lent and a pending fill pending, so a model that reads after every call
// does not end what it checks. 0 as ReadBitmapPixels gives it.
BOOL PeekBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int pitchPixels);
// Whether bitmap's pixels lie in another bitmap's storage now, lent to it.
bool BorrowsStorage(HBITMAP bitmap);
