// Memory contexts, selection, and the state every context carries.

#include <memory>
#include <utility>

#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"

using namespace drawing;

namespace {

ContextObject* FindContext(HDC hdc) { return Drawing().objects.Find<ContextObject>(hdc); }

COLORREF ExchangeColour(HDC hdc, COLORREF ContextObject::*field, COLORREF color) {
  ContextObject* context = FindContext(hdc);
  return context != nullptr ? std::exchange(context->*field, color) : CLR_INVALID;
}

COLORREF ReadColour(HDC hdc, COLORREF ContextObject::*field) {
  const ContextObject* context = FindContext(hdc);
  return context != nullptr ? context->*field : CLR_INVALID;
}

}  // namespace

// Whatever hdc is (0, a memory or a window context), the new context is a memory context; only
// a handle that is not a live context fails.
HDC CreateCompatibleDC(HDC hdc) {
  DrawingState& state = Drawing();
  if (hdc != 0 && FindContext(hdc) == nullptr) return 0;
  std::shared_ptr<ContextObject> context = NewContext();
  if (context == nullptr) return 0;
  context->kind = ContextKind::Memory;
  context->bitmap = state.stockBitmap;
  return state.objects.Insert(std::move(context));
}

BOOL DeleteDC(HDC hdc) {
  const ContextObject* context = FindContext(hdc);
  if (context == nullptr || context->kind != ContextKind::Memory) return 0;
  if (BitmapObject* bitmap = SelectedBitmap(*context)) bitmap->selectedIn = 0;
  Drawing().objects.Remove(hdc);
  return 1;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  HandleTable& objects = Drawing().objects;
  ContextObject* context = objects.Find<ContextObject>(hdc);
  BitmapObject* incoming = objects.Find<BitmapObject>(object);
  if (context == nullptr || incoming == nullptr || context->kind != ContextKind::Memory) return 0;
  if (object == context->bitmap) return object;
  if (incoming->selectedIn != 0) return 0;

  const HBITMAP displaced = context->bitmap;
  if (BitmapObject* previous = SelectedBitmap(*context)) previous->selectedIn = 0;
  if (!incoming->stock) incoming->selectedIn = hdc;
  context->bitmap = object;
  return displaced;
}

int GetMapMode(HDC hdc) {
  const ContextObject* context = FindContext(hdc);
  return context != nullptr ? context->mapMode : 0;
}

int SetMapMode(HDC hdc, int mode) {
  ContextObject* context = FindContext(hdc);
  if (context == nullptr || mode != MM_TEXT) return 0;
  const int previous = context->mapMode;
  context->mapMode = mode;
  return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return ExchangeColour(hdc, &ContextObject::bkColor, color);
}

COLORREF GetBkColor(HDC hdc) { return ReadColour(hdc, &ContextObject::bkColor); }

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return ExchangeColour(hdc, &ContextObject::textColor, color);
}

COLORREF GetTextColor(HDC hdc) { return ReadColour(hdc, &ContextObject::textColor); }

int GetLiveObjectCount() {
  const HandleTable& objects = Drawing().objects;
  // The stock bitmap lives in the table too but is nobody's to free.
  return objects.Count<ContextObject>() + objects.Count<BitmapObject>() - 1;
}
