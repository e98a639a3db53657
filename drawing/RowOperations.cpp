#include "drawing/RowOperations.h"

#include <cstring>

namespace drawing {

namespace {

// Conversions of one source value.
struct KeepValue {
  std::uint32_t operator()(std::uint32_t s) const { return s; }
};
struct KeyToMono {
  std::uint32_t key;
  std::uint32_t operator()(std::uint32_t s) const { return (s & kColourBits) == key ? 1u : 0u; }
};
struct MonoToColour {
  std::uint32_t one;
  std::uint32_t zero;
  std::uint32_t operator()(std::uint32_t s) const { return s != 0 ? one : zero; }
};

// Raster operations on destination and converted source values.
struct CopyOp {
  std::uint32_t operator()(std::uint32_t, std::uint32_t s) const { return s; }
};
struct AndOp {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d & s; }
};
struct PaintOp {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d | s; }
};
// NOT inverts only the value bits, so colour keeps its 0xff top byte and monochrome stays 0/1.
struct NotOp {
  std::uint32_t valueBits;
  std::uint32_t fixedBits;
  std::uint32_t operator()(std::uint32_t, std::uint32_t s) const {
    return (~s & valueBits) | fixedBits;
  }
};

// Each row is its own function over plain pointers and a local count: nothing the loop writes
// can alias its bounds, so the compiler vectorises it. Every helper here is inlined into the
// entry points at the end, which are built once per processor kind.
template <class Op, class Convert>
[[gnu::always_inline]] inline void Row(std::uint32_t* __restrict d,
                                       const std::uint32_t* __restrict s, int width, Op op,
                                       Convert convert) {
  for (int x = 0; x < width; ++x) d[x] = op(d[x], convert(s[x]));
}

// A block whose rows follow one another in both surfaces (a whole work bitmap into another of
// its size) is one long row, with one remainder instead of one a row.
template <class Op, class Convert>
[[gnu::always_inline]] inline void Rows(const BlockRows& b, Op op, Convert convert) {
  if (b.destPitch == b.width && b.srcPitch == b.width) {
    return Row(b.dest, b.src, b.width * b.height, op, convert);
  }
  for (int y = 0; y < b.height; ++y) {
    Row(b.dest + y * b.destPitch, b.src + y * b.srcPitch, b.width, op, convert);
  }
}

// Rows that follow one another in both surfaces (every full-surface copy) go as one block: a
// single large copy stays on the C library's fast path whatever the surfaces' placement, where
// a copy per row can meet a slow one.
[[gnu::always_inline]] inline void Rows(const BlockRows& b, CopyOp, KeepValue) {
  const std::size_t bytes = static_cast<std::size_t>(b.width) * sizeof(std::uint32_t);
  if (b.destPitch == b.width && b.srcPitch == b.width) {
    std::memcpy(b.dest, b.src, bytes * static_cast<std::size_t>(b.height));
    return;
  }
  for (int y = 0; y < b.height; ++y) {
    std::memcpy(b.dest + y * b.destPitch, b.src + y * b.srcPitch, bytes);
  }
}

template <class Op, class Convert>
[[gnu::always_inline]] inline void SampledRow(std::uint32_t* __restrict d,
                                              const std::uint32_t* __restrict s,
                                              const std::int32_t* __restrict columns, int width,
                                              Op op, Convert convert) {
  for (int x = 0; x < width; ++x) d[x] = op(d[x], convert(s[columns[x]]));
}

template <class Op, class Convert>
[[gnu::always_inline]] inline void Rows(const SampledRows& b, Op op, Convert convert) {
  for (int y = 0; y < b.height; ++y) {
    SampledRow(b.dest + y * b.destPitch, b.src + b.rows[y] * b.srcPitch, b.columns, b.width, op,
               convert);
  }
}

template <class Block, class Convert>
[[gnu::always_inline]] inline void WithOp(const Block& block, RasterOp op, PixelFormat destFormat,
                                          Convert convert) {
  switch (op) {
    case RasterOp::Copy:
      return Rows(block, CopyOp{}, convert);
    case RasterOp::And:
      return Rows(block, AndOp{}, convert);
    case RasterOp::Paint:
      return Rows(block, PaintOp{}, convert);
    case RasterOp::NotCopy:
      if (destFormat == PixelFormat::Colour) {
        return Rows(block, NotOp{kColourBits, kOpaqueBits}, convert);
      }
      return Rows(block, NotOp{1u, 0u}, convert);
  }
}

template <class Block>
[[gnu::always_inline]] inline void Dispatch(const Block& block, RasterOp op, const Conversion& c) {
  switch (c.kind) {
    case Conversion::Kind::Same:
      return WithOp(block, op, c.destFormat, KeepValue{});
    case Conversion::Kind::ColourToMono:
      return WithOp(block, op, c.destFormat, KeyToMono{c.monoKey});
    case Conversion::Kind::MonoToColour:
      return WithOp(block, op, c.destFormat, MonoToColour{c.oneColour, c.zeroColour});
  }
}

}  // namespace

std::optional<RasterOp> RasterOpFromCode(DWORD rop) {
  switch (rop) {
    case SRCCOPY:
      return RasterOp::Copy;
    case SRCAND:
      return RasterOp::And;
    case SRCPAINT:
      return RasterOp::Paint;
    case NOTSRCCOPY:
      return RasterOp::NotCopy;
    default:
      return std::nullopt;
  }
}

Conversion ChooseConversion(PixelFormat srcFormat, PixelFormat destFormat, COLORREF srcBkColor,
                            COLORREF destBkColor, COLORREF destTextColor) {
  Conversion c;
  c.destFormat = destFormat;
  if (srcFormat == destFormat) return c;
  if (destFormat == PixelFormat::Mono) {
    c.kind = Conversion::Kind::ColourToMono;
    c.monoKey = Rgb32FromColorref(srcBkColor) & kColourBits;
  } else {
    c.kind = Conversion::Kind::MonoToColour;
    c.oneColour = Rgb32FromColorref(destBkColor);
    c.zeroColour = Rgb32FromColorref(destTextColor);
  }
  return c;
}

// Each entry point is built twice, for the baseline processor and for one with AVX2, and the
// loader picks the one the processor runs: the row loops above are inlined into both, so the
// second handles eight pixels per instruction where the first handles four. The rows of a star
// draw sit in the first-level cache, so the width of the instructions is what bounds them.
[[gnu::target_clones("avx2", "default")]] void TransferRows(const BlockRows& block, RasterOp op,
                                                            const Conversion& conversion) {
  Dispatch(block, op, conversion);
}

[[gnu::target_clones("avx2", "default")]] void TransferSampledRows(const SampledRows& block,
                                                                   RasterOp op,
                                                                   const Conversion& conversion) {
  Dispatch(block, op, conversion);
}

}  // namespace drawing
