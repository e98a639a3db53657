#pragma once
// The registry of windows: every WindowSurface holds a window handle while it lives.

#include "drawing/DrawingLayer.h"

class WindowSurface;

namespace drawing {

// 0 when the handle table is full.
HWND RegisterWindow(WindowSurface* window);
// The handle goes stale; window contexts open on it reach nothing from now on.
void UnregisterWindow(HWND hwnd);
// Null for 0 or a stale handle.
WindowSurface* FindWindowSurface(HWND hwnd);

}  // namespace drawing
