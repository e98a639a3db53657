#pragma once
// Handles, records and constants of the software drawing layer.

#include <cstdint>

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
