// BitBlt and StretchBlt: validate, reach both surfaces, clip, then hand clean rows to the row
// routines.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "drawing/DrawingLayer.h"
#include "drawing/DrawingState.h"
#include "drawing/RowOperations.h"
#include "drawing/SurfaceAccess.h"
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

// Both blocks are the clipped run: dest holds its rows, src is read from (srcX, srcY).
void PlainBlock(const WriteRows& dest, const Surface& destView, const Surface& src, int srcX,
                int srcY, RasterOp op, const Conversion& conversion) {
  const int width = dest.rect.right - dest.rect.left;
  const int height = dest.rect.bottom - dest.rect.top;
  BlockRows block{dest.first, dest.pitchPixels, src.At(srcX, srcY), src.pitchPixels, width,
                  height};
  if (destView.bits == src.bits &&
      Overlaps(dest.rect.left, dest.rect.top, srcX, srcY, width, height)) {
    block.src = CopyAside(src, srcX, srcY, width, height);
    block.srcPitch = width;
  }
  TransferRows(block, op, conversion);
}

// Source index of every kept destination offset along one axis. SourceOffset divides
// (2i + 1) * srcLength by 2 * destLength; from one offset to the next the dividend grows by
// 2 * srcLength, so quotient and remainder are carried from the first instead of dividing
// again: the same values, exactly, without a division per pixel.
void FillSamples(std::vector<std::int32_t>& samples, const AxisRun& run, int srcStart,
                 int destLength, int srcLength) {
  samples.resize(static_cast<std::size_t>(run.count));
  if (run.count == 0) return;
  const std::int64_t divisor = 2 * std::int64_t{destLength};
  const std::int64_t step = 2 * std::int64_t{srcLength};
  const std::int64_t dividend = (2 * std::int64_t{run.first} + 1) * srcLength;
  std::int64_t quotient = dividend / divisor;
  std::int64_t remainder = dividend % divisor;
  const std::int64_t stepQuotient = step / divisor;
  const std::int64_t stepRemainder = step % divisor;
  for (int i = 0; i < run.count; ++i) {
    assert(quotient == SourceOffset(run.first + i, destLength, srcLength));
    samples[static_cast<std::size_t>(i)] = srcStart + static_cast<std::int32_t>(quotient);
    quotient += stepQuotient;
    remainder += stepRemainder;
    if (remainder >= divisor) {
      ++quotient;
      remainder -= divisor;
    }
  }
}

void SampledBlock(const WriteRows& dest, const Surface& destView, const Surface& src,
                  const Placement& to, const Placement& from, const AxisRun& columns,
                  const AxisRun& rows, RasterOp op, const Conversion& conversion) {
  static std::vector<std::int32_t> sampleColumns;
  static std::vector<std::int32_t> sampleRows;
  FillSamples(sampleColumns, columns, from.x, to.width, from.width);
  FillSamples(sampleRows, rows, from.y, to.height, from.height);

  const std::uint32_t* srcBits = src.bits;
  std::ptrdiff_t srcPitch = src.pitchPixels;
  if (destView.bits == src.bits) {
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
  const SampledRows block{dest.first,         dest.pitchPixels,  srcBits,       srcPitch,
                          sampleColumns.data(), sampleRows.data(), columns.count, rows.count};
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

// Both sizes are positive. True when the call was carried out, even if clipping left nothing.
bool Transfer(HDC destHandle, const Placement& to, HDC srcHandle, const Placement& from,
              RasterOp op) {
  HandleTable& objects = Drawing().objects;
  const ContextObject* destContext = objects.Find<ContextObject>(destHandle);
  const ContextObject* srcContext = objects.Find<ContextObject>(srcHandle);
  if (destContext == nullptr || srcContext == nullptr) return false;
  if (!Reachable(*destContext) || !Reachable(*srcContext)) return false;
  // Held for the call where a window takes part: its Begin calls may reach back into the layer
  // and delete them. Between memory contexts nothing runs but the layer itself.
  std::shared_ptr<ContextObject> destHeld;
  std::shared_ptr<ContextObject> srcHeld;
  if (destContext->kind == ContextKind::Window || srcContext->kind == ContextKind::Window) {
    destHeld = objects.Hold<ContextObject>(destHandle);
    srcHeld = objects.Hold<ContextObject>(srcHandle);
  }

  SurfaceWrite writing(*destContext);
  SurfaceRead reading(*srcContext, &writing);
  writing.Settle(reading);
  // Reading a window may have taken the destination window or its view away.
  if (!writing.Usable()) return false;
  const Surface& dest = writing.View();
  const Surface& src = reading.View();
  if (src.Empty()) return false;

  const AxisRun columns = ClipAxis(to.x, to.width, dest.width, from.x, from.width, src.width);
  const AxisRun rows = ClipAxis(to.y, to.height, dest.height, from.y, from.height, src.height);
  if (columns.count == 0 || rows.count == 0) return true;

  const Conversion conversion = ChooseConversion(src.format, dest.format, srcContext->bkColor,
                                                 destContext->bkColor, destContext->textColor);
  const RECT destRect = DestinationRect(to, columns, rows);
  const bool plain = to.width == from.width && to.height == from.height;
  if (plain && IsWholeSurfaceCopy(dest, src, destRect, to, from, op, conversion)) {
    if (!writing.Borrow(reading)) writing.CopyWhole(src, reading.Content());
    return true;
  }
  // A plain copy between two surfaces writes every pixel of its block without reading it and
  // allocates nothing on the way, so nothing it covers needs preparing.
  const bool overwrites = plain && dest.bits != src.bits &&
                          (op == RasterOp::Copy || op == RasterOp::NotCopy);
  const WriteRows block =
      writing.Rows(destRect, overwrites ? Coverage::Whole : Coverage::Partial);
  assert(!block.Empty() && block.rect.left == destRect.left && block.rect.top == destRect.top &&
         block.rect.right == destRect.right && block.rect.bottom == destRect.bottom);
  try {
    if (plain) {
      PlainBlock(block, dest, src, from.x + columns.first, from.y + rows.first, op, conversion);
    } else {
      SampledBlock(block, dest, src, to, from, columns, rows, op, conversion);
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
