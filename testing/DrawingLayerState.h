#pragma once
// The drawing layer's state as tests, benchmarks and the fuzzer set it; the program never does.

struct DrawingLayerOptions {
  // Off, every full-surface copy copies everything instead of relying on what the layer knows
  // of both surfaces; the pixels must come out the same.
  bool copyTracking = true;
};

// Empties the storage pool and sets the options, so what follows runs as in a fresh program.
// Live objects stay as they are.
void ResetDrawingLayer(DrawingLayerOptions options = {});
