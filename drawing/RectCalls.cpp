// RECT records.

#include "drawing/DrawingLayer.h"

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return 0;
  *rect = RECT{left, top, right, bottom};
  return 1;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return 0;
  RECT moved{};
  if (__builtin_add_overflow(rect->left, dx, &moved.left) ||
      __builtin_add_overflow(rect->right, dx, &moved.right) ||
      __builtin_add_overflow(rect->top, dy, &moved.top) ||
      __builtin_add_overflow(rect->bottom, dy, &moved.bottom)) {
    return 0;
  }
  *rect = moved;
  return 1;
}
