#pragma once
// The inner loops of every transfer. They take clean input: callers have validated, clipped,
// and copied the source aside where it overlaps the destination. The raster operation and the
// format conversion are chosen once per call; each combination is its own loop over
// contiguous 32-bit rows.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "drawing/DrawingLayer.h"
#include "drawing/PixelFormat.h"

namespace drawing {

enum class RasterOp : std::uint8_t { Copy, And, Paint, NotCopy };

// The operation behind a raster-operation code; none for a code this layer does not support.
std::optional<RasterOp> RasterOpFromCode(DWORD rop);

// How a source pixel becomes a destination value before the raster operation applies.
struct Conversion {
  enum class Kind : std::uint8_t { Same, ColourToMono, MonoToColour };
  Kind kind = Kind::Same;
  PixelFormat destFormat = PixelFormat::Colour;
  std::uint32_t monoKey = 0;     // ColourToMono: the colour bits that become 1
  std::uint32_t oneColour = 0;   // MonoToColour: what 1 becomes
  std::uint32_t zeroColour = 0;  // MonoToColour: what 0 becomes
};

// Colour to mono keys on the source context's background colour; mono to colour uses the
// destination context's background (for 1) and text (for 0) colours.
Conversion ChooseConversion(PixelFormat srcFormat, PixelFormat destFormat, COLORREF srcBkColor,
                            COLORREF destBkColor, COLORREF destTextColor);

// A width x height block, pitches in pixels. Source and destination do not overlap.
struct BlockRows {
  std::uint32_t* dest = nullptr;
  std::ptrdiff_t destPitch = 0;
  const std::uint32_t* src = nullptr;
  std::ptrdiff_t srcPitch = 0;
  int width = 0;
  int height = 0;
};
void TransferRows(const BlockRows& block, RasterOp op, const Conversion& conversion);

// A scaled block: destination pixel (x, y) takes source pixel (columns[x], rows[y]), both
// inside the source.
struct SampledRows {
  std::uint32_t* dest = nullptr;
  std::ptrdiff_t destPitch = 0;
  const std::uint32_t* src = nullptr;
  std::ptrdiff_t srcPitch = 0;
  const std::int32_t* columns = nullptr;
  const std::int32_t* rows = nullptr;
  int width = 0;
  int height = 0;
};
void TransferSampledRows(const SampledRows& block, RasterOp op, const Conversion& conversion);

}  // namespace drawing
