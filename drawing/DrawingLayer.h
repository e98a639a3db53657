#pragma once
// The software drawing layer: bitmaps, memory and window contexts, and block transfers.
//
// Behaviour every call shares:
// - Single-threaded: call only from the user-interface thread.
// - A 0, stale or wrong-kind handle does nothing and the call returns 0 (CLR_INVALID for the
//   colour calls). No call throws or aborts.
// - Colour bitmaps (24 and 32 bits per pixel) keep one 32-bit word per pixel laid out as Qt's
//   Format_RGB32 (0xffRRGGBB, the top byte always 0xff); monochrome bitmaps (1 bit per pixel)
//   keep one 32-bit word per pixel too, holding 0 or 1.
// - Colours are compared on their 24 colour bits.
// - Every transfer is clipped to both surfaces; nothing outside a surface is read or written.

#include <cstdint>

// Handles, records and constants.

// Every handle is an opaque 32-bit value and 0 means none. A handle carries a generation, so
// the handle of a deleted object never reaches an object created later in the same slot.
using HWND = std::uint32_t;
using HDC = std::uint32_t;
using HBITMAP = std::uint32_t;
using HGDIOBJ = std::uint32_t;

using BOOL = std::int32_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;

// A colour as 0x00BBGGRR; 0 is black.
using COLORREF = std::uint32_t;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}

// The record filled by GetObjectA. It is 24 bytes long, as the program lays it out; bmBits is
// always 0 because no bitmap of this layer exposes its storage, so 32 bits hold it.
struct BITMAP {
  std::int32_t bmType;
  std::int32_t bmWidth;
  std::int32_t bmHeight;
  std::int32_t bmWidthBytes;  // bytes per scan line, rounded up to whole 16-bit words
  std::uint16_t bmPlanes;
  std::uint16_t bmBitsPixel;
  std::uint32_t bmBits;
};
static_assert(sizeof(BITMAP) == 24);

// right and bottom are exclusive.
struct RECT {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// Raster operations: the bitwise result of destination and source.
constexpr DWORD SRCCOPY = 0x00CC0020u;     // dest = src
constexpr DWORD SRCAND = 0x008800C6u;      // dest = dest & src
constexpr DWORD SRCPAINT = 0x00EE0086u;    // dest = dest | src
constexpr DWORD NOTSRCCOPY = 0x00330008u;  // dest = ~src

// The only mapping mode: one logical unit is one pixel.
constexpr int MM_TEXT = 1;

// Memory contexts. A fresh context holds a one-pixel monochrome stock bitmap, a white
// background colour, a black text colour and the MM_TEXT mapping mode. hdc may be 0 or any live
// context, memory or window; the result is always a memory context. DeleteDC frees a memory
// context; a bitmap still selected in it survives, deselected. Window contexts are given back
// with ReleaseDC, not DeleteDC.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Bitmaps. planes must be 1 and bitsPerPixel 1, 24 or 32; a zero, negative or unholdable size
// (more than 2^28 pixels) gives 0. bits, when not null, holds the initial rows in the
// platform's layout (scan lines of bmWidthBytes, monochrome most significant bit first, colour
// as B, G, R[, X] bytes). When null, a monochrome bitmap starts white and a colour bitmap's
// contents are unspecified, for the first transfer into it to decide. CreateBitmapIndirect
// never reads initial rows (bmBits is no pointer here).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
// A bitmap in the format of the bitmap selected in hdc (so monochrome for a fresh memory
// context), or of the window's surface for a window context.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// Fills *out (bmBits 0) and returns the bytes stored, 24; 0 for a bad handle or a short buffer.
// With out null it returns the 24 bytes a record needs, as the platform does.
int GetObjectA(HGDIOBJ object, int bufferSize, void* out);
// Selects a bitmap into a memory context and returns the bitmap it displaced (the bitmap itself
// when it is selected there already). Fails (0) when the bitmap is selected in another context,
// and for a window context. The stock bitmap may be selected anywhere.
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
// The source context's colours matter only for colour to monochrome, the destination's only for
// monochrome to colour. A zero or negative size, an unknown raster operation, or a window
// context whose window is gone transfers nothing and returns 0; a transfer that clipping leaves
// empty returns 1. Within one surface the result is as if the source were read whole first.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop);
// Scaled transfer, nearest neighbour: each destination pixel takes the source pixel under its
// centre. Destination pixels whose sample falls outside the source are left alone. A negative
// size on either side draws nothing and returns 0 (the platform would mirror; nothing here asks
// for that).
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// Window contexts: windows come from the registry of WindowSurface objects. A window context
// covers the whole window. Reading through it uses the window's BeginRead view; every call that
// writes through it calls BeginWrite once and EndWrite once. Each GetWindowDC makes a new
// context, counted live until ReleaseDC. A context outlives its window: once the window is gone
// it reads and writes nothing, and ReleaseDC with the old window handle (or 0) still frees it.
// ReleaseDC fails (0) for a memory context and for another window's handle.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);  // 1 when released
BOOL GetWindowRect(HWND hwnd, RECT* rect);

// Rectangles. OffsetRect fails and leaves the record unchanged where a coordinate would
// overflow 32 bits.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL OffsetRect(RECT* rect, int dx, int dy);

// Single pixels, for tests and tools; CLR_INVALID outside the surface. Monochrome reads as black
// or white and stores 1 for white, 0 for any other colour; SetPixel returns the colour set.
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// Whole-bitmap pixel access in Format_RGB32 words (0xffRRGGBB): colour reads exactly as stored
// and is written with its top byte set; monochrome reads as black and white and is written as
// 1 for white, 0 for anything else. pitchPixels is the caller's row length. Returns 0 for a bad
// handle, a null buffer or a pitch shorter than the bitmap's width.
BOOL WriteBitmapPixels(HBITMAP bitmap, const std::uint32_t* pixels, int pitchPixels);
BOOL ReadBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int pitchPixels);

// Contexts (memory and window) and bitmaps alive now, stock objects aside.
int GetLiveObjectCount();
