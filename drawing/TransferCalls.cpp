// BitBlt and StretchBlt: validate, reach both surfaces, clip, then hand clean rows to the row
// routines.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "drawing/ContentTrack.h"
#include "drawing/ContextAccess.h"
#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"
#include "drawing/RowOperations.h"
#include "drawing/TransferClip.h"
#include "drawing/WindowRegistry.h"

using namespace drawing;

namespace {

struct Placement {
  int x;
  int y;
  int width;
  int height;
};

// Scratch storage reused from call to call; single-threaded like the whole layer.
std::vector<std::uint32_t>& ScratchPixels() {
  static std::vector<std::uint32_t> pixels;
  return pixels;
}

bool Reachable(const ContextObject& context) {
  return context.kind == ContextKind::Memory || FindWindowSurface(context.window) != nullptr;
}

bool Overlaps(int ax, int ay, int bx, int by, int width, int height) {
  return ax < bx + width && bx < ax + width && ay < by + height && by < ay + height;
}

// Copies a block of surface into scratch storage, so a transfer within one surface behaves as
// if it read all of its source before writing: std::vector may throw, callers catch.
const std::uint32_t* CopyAside(const Surface& surface, int x, int y, int width, int height) {
  std::vector<std::uint32_t>& scratch = ScratchPixels();
  scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* from = surface.At(x, y + row);
    std::copy(from, from + width, scratch.begin() + std::ptrdiff_t{row} * width);
  }
  return scratch.data();
}

void PlainBlock(const Surface& dest, const Surface& src, const Placement& to,
                const Placement& from, const AxisRun& columns, const AxisRun& rows,
                RasterOp op, const Conversion& conversion) {
  const int destX = to.x + columns.first;
  const int destY = to.y + rows.first;
  const int srcX = from.x + columns.first;
  const int srcY = from.y + rows.first;
  BlockRows block{dest.At(destX, destY), dest.pitchPixels, src.At(srcX, srcY), src.pitchPixels,
                  columns.count, rows.count};
  if (dest.bits == src.bits && Overlaps(destX, destY, srcX, srcY, columns.count, rows.count)) {
    block.src = CopyAside(src, srcX, srcY, columns.count, rows.count);
    block.srcPitch = columns.count;
  }
  TransferRows(block, op, conversion);
}

// Source index of every kept destination offset along one axis.
void FillSamples(std::vector<std::int32_t>& samples, const AxisRun& run, int srcStart,
                 int destLength, int srcLength) {
  samples.resize(static_cast<std::size_t>(run.count));
  for (int i = 0; i < run.count; ++i) {
    samples[static_cast<std::size_t>(i)] =
        srcStart + SourceOffset(run.first + i, destLength, srcLength);
  }
}

void SampledBlock(const Surface& dest, const Surface& src, const Placement& to,
                  const Placement& from, const AxisRun& columns, const AxisRun& rows,
                  RasterOp op, const Conversion& conversion) {
  static std::vector<std::int32_t> sampleColumns;
  static std::vector<std::int32_t> sampleRows;
  FillSamples(sampleColumns, columns, from.x, to.width, from.width);
  FillSamples(sampleRows, rows, from.y, to.height, from.height);

  const std::uint32_t* srcBits = src.bits;
  std::ptrdiff_t srcPitch = src.pitchPixels;
  if (dest.bits == src.bits) {
    // Samples are monotonic, so the first and last bound the source they read.
    const int left = sampleColumns.front();
    const int top = sampleRows.front();
    const int width = sampleColumns.back() - left + 1;
    const int height = sampleRows.back() - top + 1;
    srcBits = CopyAside(src, left, top, width, height);
    srcPitch = width;
    for (std::int32_t& column : sampleColumns) column -= left;
    for (std::int32_t& row : sampleRows) row -= top;
  }
  const SampledRows block{dest.At(to.x + columns.first, to.y + rows.first),
                          dest.pitchPixels,
                          srcBits,
                          srcPitch,
                          sampleColumns.data(),
                          sampleRows.data(),
                          columns.count,
                          rows.count};
  TransferSampledRows(block, op, conversion);
}

RECT DestinationRect(const Placement& to, const AxisRun& columns, const AxisRun& rows) {
  const int left = to.x + columns.first;
  const int top = to.y + rows.first;
  return RECT{left, top, left + columns.count, top + rows.count};
}

// The block covers all of both surfaces, which have one size and format, at the same places,
// and copies values unchanged.
bool IsWholeSurfaceCopy(const Surface& dest, const Surface& src, const RECT& destRect,
                        const Placement& to, const Placement& from, RasterOp op,
                        const Conversion& conversion) {
  return op == RasterOp::Copy && conversion.kind == Conversion::Kind::Same &&
         dest.bits != src.bits && dest.format == src.format && dest.width == src.width &&
         dest.height == src.height && destRect.left == 0 && destRect.top == 0 &&
         destRect.right == dest.width && destRect.bottom == dest.height && from.x == to.x &&
         from.y == to.y;
}

void CopyRect(const Surface& dest, const Surface& src, const RECT& rect) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, dest.width);
  const int bottom = std::min(rect.bottom, dest.height);
  if (left >= right || top >= bottom) return;
  const BlockRows block{dest.At(left, top), dest.pitchPixels, src.At(left, top), src.pitchPixels,
                        right - left, bottom - top};
  TransferRows(block, RasterOp::Copy, Conversion{});
}

// Where both surfaces are known to agree outside a few rectangles, only those are copied; the
// result is the same as copying everything.
void CopyWholeSurface(WriteAccess& writing, const Surface& dest, const Surface& src,
                      const ContentTrack* srcContent) {
  const ContentTrack* destContent = writing.Content();
  ContentTrack::Differences differences;
  if (CopyTracking() && destContent != nullptr && srcContent != nullptr &&
      destContent->KnownDifferences(*srcContent, differences)) {
    for (const RECT& rect : differences.mine) CopyRect(dest, src, rect);
    for (const RECT& rect : differences.theirs) CopyRect(dest, src, rect);
    writing.CopiedFrom(*srcContent, differences.mine, differences.theirs);
    return;
  }
  const RECT whole{0, 0, dest.width, dest.height};
  CopyRect(dest, src, whole);
  if (srcContent != nullptr) {
    writing.CopiedFrom(*srcContent, std::span(&whole, 1), {});
  } else {
    writing.Wrote(whole);
  }
}

// Both sizes are positive. True when the call was carried out, even if clipping left nothing.
bool Transfer(HDC destHandle, const Placement& to, HDC srcHandle, const Placement& from,
              RasterOp op) {
  HandleTable& objects = Drawing().objects;
  const ContextObject* destFound = objects.Find<ContextObject>(destHandle);
  const ContextObject* srcFound = objects.Find<ContextObject>(srcHandle);
  if (destFound == nullptr || srcFound == nullptr) return false;
  // Copies: a window's Begin calls may reach back into the layer and move the table.
  const ContextObject destContext = *destFound;
  const ContextObject srcContext = *srcFound;
  if (!Reachable(destContext) || !Reachable(srcContext)) return false;

  WriteAccess writing(destContext);
  const Surface dest = writing.View();
  const Surface src = ReadView(srcContext, &writing);
  if (dest.Empty() || src.Empty()) return false;
  const ContentTrack* srcContent = ContentOf(srcContext);

  const AxisRun columns = ClipAxis(to.x, to.width, dest.width, from.x, from.width, src.width);
  const AxisRun rows = ClipAxis(to.y, to.height, dest.height, from.y, from.height, src.height);
  if (columns.count == 0 || rows.count == 0) return true;

  const Conversion conversion = ChooseConversion(src.format, dest.format, srcContext.bkColor,
                                                 destContext.bkColor, destContext.textColor);
  const RECT destRect = DestinationRect(to, columns, rows);
  const bool plain = to.width == from.width && to.height == from.height;
  if (plain && IsWholeSurfaceCopy(dest, src, destRect, to, from, op, conversion)) {
    CopyWholeSurface(writing, dest, src, srcContent);
    return true;
  }
  writing.Wrote(destRect);
  try {
    if (plain) {
      PlainBlock(dest, src, to, from, columns, rows, op, conversion);
    } else {
      SampledBlock(dest, src, to, from, columns, rows, op, conversion);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
  const std::optional<RasterOp> op = RasterOpFromCode(rop);
  if (!op || width <= 0 || height <= 0) return 0;
  return Transfer(dest, Placement{x, y, width, height}, src, Placement{srcX, srcY, width, height},
                  *op);
}

// The platform mirrors the image for negative sizes; no caller here asks for that, so a
// negative (or zero) size on either side draws nothing and returns 0.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  const std::optional<RasterOp> op = RasterOpFromCode(rop);
  if (!op || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
  return Transfer(dest, Placement{x, y, width, height}, src,
                  Placement{srcX, srcY, srcWidth, srcHeight}, *op);
}
