#pragma once
// The software drawing layer: bitmaps, memory and window contexts, and block transfers.
//
// Behaviour every call shares:
// - Single-threaded: call only from the user-interface thread.
// - A 0, stale or wrong-kind handle does nothing and the call returns 0 (CLR_INVALID for the
//   colour calls). No call throws or aborts.
// - Colour bitmaps (24 and 32 bits per pixel) keep one 32-bit word per pixel laid out as Qt's
//   Format_RGB32 (0xffRRGGBB); monochrome bitmaps (1 bit per pixel) keep one value a pixel.
// - Every transfer is clipped to both surfaces; nothing outside a surface is read or written.

#include <cstdint>

#include "platform/DrawingTypes.h"

// Memory contexts. A fresh context holds a one-pixel monochrome stock bitmap, a white
// background colour, a black text colour and the MM_TEXT mapping mode. hdc may be 0 or any live
// context. DeleteDC frees the context; a bitmap still selected in it survives, deselected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Bitmaps. planes must be 1 and bitsPerPixel 1, 24 or 32; a zero, negative or unholdable size
// gives 0. bits, when not null, holds the initial rows in the platform's layout (scan lines of
// bmWidthBytes, monochrome most significant bit first, colour as B, G, R[, X] bytes); when null
// the contents are unspecified (whatever transfer fills them next decides them).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
// A bitmap in the format of the bitmap selected in hdc (so monochrome for a fresh memory
// context), or of the window's surface for a window context.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// Fills *out (bmBits 0) and returns the bytes stored, 24; 0 for a bad handle or a short buffer.
int GetObjectA(HGDIOBJ object, int bufferSize, void* out);
// Selects a bitmap into a memory context and returns the bitmap it displaced. Fails (0) when
// the bitmap is selected in another context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Frees a bitmap. Fails (0) for a bitmap that is selected somewhere and for stock objects.
BOOL DeleteObject(HGDIOBJ object);

int GetMapMode(HDC hdc);
int SetMapMode(HDC hdc, int mode);  // only MM_TEXT; returns the previous mode
COLORREF SetBkColor(HDC hdc, COLORREF color);  // returns the previous colour
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);  // returns the previous colour
COLORREF GetTextColor(HDC hdc);

// Block transfers with SRCCOPY, SRCAND, SRCPAINT or NOTSRCCOPY between any two formats:
// - colour to monochrome: a source pixel equal to the source context's background colour
//   becomes 1, any other 0;
// - monochrome to colour: 1 becomes the destination context's background colour, 0 its text
//   colour.
// A zero or negative size, or an unknown raster operation, transfers nothing and returns 0.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop);
// Scaled transfer; nearest neighbour, sampling source pixel centres.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// Window contexts: windows come from the registry of WindowSurface objects.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);  // 1 when released
BOOL GetWindowRect(HWND hwnd, RECT* rect);

// Rectangles. OffsetRect fails and leaves the record unchanged where a coordinate would
// overflow 32 bits.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL OffsetRect(RECT* rect, int dx, int dy);

// Single pixels, for tests and tools; CLR_INVALID outside the surface.
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// Whole-bitmap pixel access in Format_RGB32 words (0xffRRGGBB); monochrome reads as black and
// white and is written as 1 for white, 0 for anything else. pitchPixels is the caller's row
// length. Returns 0 for a bad handle or a pitch shorter than the bitmap's width.
BOOL WriteBitmapPixels(HBITMAP bitmap, const std::uint32_t* pixels, int pitchPixels);
BOOL ReadBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int pitchPixels);

// Contexts (memory and window) and bitmaps alive now, stock objects aside.
int GetLiveObjectCount();
