/*
 * Writes settings straight into the state that drawing::Drawing() returns by reference.
 */
#include "testing/DrawingLayerState.h"

#include "drawing/DrawingState.h"

void ResetDrawingLayer(DrawingLayerOptions options) {
  drawing::DrawingState& state = drawing::Drawing();
  state.pool.Clear();
  state.copyTracking = options.copyTracking;
}
