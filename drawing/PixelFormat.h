#pragma once
// How the drawing layer stores a pixel, and the colour conversions every call shares.
//
// Colour pixels are Qt Format_RGB32 words, 0xffRRGGBB. The top byte is 0xff in every colour
// pixel the layer writes, so a window surface stays a valid Format_RGB32 image. Monochrome
// pixels are one 32-bit word each too, holding 0 or 1: the same row loops serve both formats,
// and a monochrome surface is never large enough for the wider storage to matter.

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "drawing/DrawingLayer.h"

namespace drawing {

enum class PixelFormat : std::uint8_t { Mono, Colour };

constexpr std::uint32_t kOpaqueBits = 0xff000000u;
constexpr std::uint32_t kColourBits = 0x00ffffffu;
constexpr std::uint32_t kOpaqueBlack = kOpaqueBits;
constexpr COLORREF kWhite = 0x00FFFFFFu;

// COLORREF is 0x00BBGGRR; only its 24 colour bits take part.
constexpr std::uint32_t Rgb32FromColorref(COLORREF color) {
  return kOpaqueBits | ((color & 0xffu) << 16) | (color & 0xff00u) | ((color >> 16) & 0xffu);
}

constexpr COLORREF ColorrefFromRgb32(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xffu) | (pixel & 0xff00u) | ((pixel & 0xffu) << 16);
}

// A stored value as a Format_RGB32 word; monochrome 1 reads as white, 0 as black.
constexpr std::uint32_t Rgb32FromStored(std::uint32_t value, PixelFormat format) {
  if (format == PixelFormat::Colour) return value;
  return value != 0 ? 0xffffffffu : kOpaqueBlack;
}

// A Format_RGB32 word as stored; monochrome stores 1 for white and 0 for any other colour.
constexpr std::uint32_t StoredFromRgb32(std::uint32_t value, PixelFormat format) {
  if (format == PixelFormat::Colour) return value | kOpaqueBits;
  return (value & kColourBits) == kColourBits ? 1u : 0u;
}

// A rectangle of pixels to read: pixel (x, y) is bits[y * pitchPixels + x]. Writes go through
// SurfaceWrite (SurfaceAccess.h), never through a view.
struct Surface {
  const std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t pitchPixels = 0;
  PixelFormat format = PixelFormat::Colour;

  bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
  const std::uint32_t* At(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    return bits + y * pitchPixels + x;
  }
};

}  // namespace drawing
