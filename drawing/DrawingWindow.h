#pragma once
// A window as those who draw on it see it: a handle to open window contexts on
// (GetWindowDC), to ask for its rectangle (GetWindowRect) and to give contexts back
// (ReleaseDC). How the window keeps and shows its pixels is WindowSurface's business.

#include "drawing/DrawingLayer.h"

class DrawingWindow {
 public:
  virtual ~DrawingWindow() = default;
  // Stale once the window is gone.
  virtual HWND hwnd() const = 0;
};
