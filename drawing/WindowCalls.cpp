// Window contexts and the registry of windows behind them.

#include <memory>

#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"
#include "drawing/WindowRegistry.h"
#include "drawing/WindowSurface.h"

using namespace drawing;

HWND drawing::RegisterWindow(WindowSurface* window) {
  return window != nullptr ? Drawing().objects.Insert(window) : 0;
}

void drawing::UnregisterWindow(HWND hwnd) {
  if (FindWindowSurface(hwnd) != nullptr) Drawing().objects.Remove(hwnd);
}

WindowSurface* drawing::FindWindowSurface(HWND hwnd) {
  return Drawing().objects.Find<WindowSurface>(hwnd);
}

HDC GetWindowDC(HWND hwnd) {
  if (FindWindowSurface(hwnd) == nullptr) return 0;
  std::shared_ptr<ContextObject> context = NewContext();
  if (context == nullptr) return 0;
  context->kind = ContextKind::Window;
  context->window = hwnd;
  return Drawing().objects.Insert(std::move(context));
}

// A context outlives its window: once the window is gone the context reaches nothing, and
// ReleaseDC with the window's old handle, or with 0, still frees it.
int ReleaseDC(HWND hwnd, HDC hdc) {
  HandleTable& objects = Drawing().objects;
  const ContextObject* context = objects.Find<ContextObject>(hdc);
  if (context == nullptr || context->kind != ContextKind::Window) return 0;
  if (hwnd != 0 && hwnd != context->window) return 0;
  objects.Remove(hdc);
  return 1;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowSurface* window = FindWindowSurface(hwnd);
  if (window == nullptr || rect == nullptr) return 0;
  *rect = window->ScreenRect();
  return 1;
}
