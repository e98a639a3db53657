/*
 * Turns a run of fuzzer bytes into calls on the drawing layer and holds the layer's answers and
 * pixels against a model kept beside it. RunCallSequence sets up the session with one window and
 * loops over RunOneCall, which picks a table entry, runs it and then has the whole model checked.
 * A table entry draws its arguments from the choices, makes its call, traces it and reports the
 * outcome to the model. Calls that write pixels also take a snapshot first, then have the changed
 * area checked, and only then give the model its new expected image. A window armed by CallWindows
 * can run a further entry in the middle of another call, so state read before a call may be stale
 * after it.
 */
#include "testing/DrawingCalls.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bitmap/modBitmap.h"
#include "runtime/RuntimeError.h"
#include "testing/BltTransparentReference.h"
#include "testing/PixelWords.h"

namespace {

// Limits how many windows CallWindows adds, and is also the range it draws window indices from, so
// an index can name a place with no window.
constexpr std::size_t kMaxWindows = 4;

// The codes a transfer may draw with. For any other code the callers leave their allowed area
// empty, so a single changed pixel is then a failure.
bool IsRasterOperation(DWORD rop) {
  return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT || rop == NOTSRCCOPY;
}

// Takes 64-bit values so that an int position plus an int size cannot overflow. The right and
// bottom edges are exclusive: one pixel at (5, 5) gives 5, 5, 6, 6.
Area BlockArea(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  return Area{x, y, x + width, y + height};
}

// Bytes in one scan line, rounded up to a whole 16-bit word. A monochrome line of 17 pixels gives
// (17 + 15) / 16 * 2 = 4 bytes, and three pixels of 24 bits give (72 + 15) / 16 * 2 = 10.
std::size_t WidthBytes(std::int64_t bitsPerPixel, std::int64_t width) {
  return static_cast<std::size_t>((bitsPerPixel * width + 15) / 16 * 2);
}

// Stretches one drawn value into as many bytes as needed, so a large bitmap uses up no more of the
// fuzzer's input than a small one, and the same input gives the same rows.
std::vector<std::uint8_t> PatternBytes(CallChoices& choices, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t state = choices.Raw() | 1u;
  for (std::uint8_t& byte : bytes) {
    // Unsigned arithmetic wraps by definition. The byte is taken from the top of the state because
    // the low bits of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// Initial rows in the platform's layout, as the layer must read them.
Image DecodeRows(const std::vector<std::uint8_t>& rows, int width, int height, UINT bits) {
  Image image = Image::Filled(width, height, kBlack);
  // Rows are a whole number of words long, so the next row starts after the padding and not
  // straight after the last pixel.
  const std::size_t pitch = WidthBytes(bits, width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = rows.data() + pitch * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      if (bits == 1) {
        // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1, shifted right
        // by 7 - 2 = 5.
        image.At(x, y) = ((line[x / 8] >> (7 - x % 8)) & 1u) != 0 ? kWhite32 : kBlack;
        continue;
      }
      // Colour pixels are stored blue, green, red. A fourth byte, where the depth has one, is
      // ignored and the top byte of the model's word is set to 0xff instead.
      const std::uint8_t* p = line + static_cast<std::size_t>(x) * (bits / 8);
      image.At(x, y) = 0xff000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
  }
  return image;
}

// The transfer reads the contexts' colours after its windows' BeginRead, which may have
// called back and changed them, or deleted the context (whose colours then stay as they were).
ContextColours ColoursAfter(FuzzSession& s, HDC hdc, const ContextColours& before) {
  // The lookup comes first because a nested call may have deleted the context, and then the
  // colours saved before the call are the ones to use.
  return s.model.FindContext(hdc) != nullptr ? s.model.ColoursOf(hdc) : before;
}

// What a transfer the layer carried out must have left on its destination.
void ExpectTransfer(FuzzSession& s, HDC dest, const SurfaceRef& target, const Block& to, HDC src,
                    const SurfaceRef& source, const Block& from, DWORD rop,
                    const ContextColours& destColours, const ContextColours& srcColours) {
  // A transfer that returned success must have had somewhere to read and somewhere to write, so a
  // missing surface on either side is a failure in itself.
  if (target.kind == SurfaceRef::Kind::None || source.kind == SurfaceRef::Kind::None) {
    FailInvariant("a transfer reported success without two surfaces");
  }
  // The expected images are read after the call, so they include what a nested call put into the
  // model. Both sides are ready before SetExpected runs, so a copy within one surface is worked
  // out from its old pixels.
  const Side destSide{s.model.Expected(target), s.model.BitsPerPixelOf(target),
                      ColoursAfter(s, dest, destColours)};
  const Side srcSide{s.model.Expected(source), s.model.BitsPerPixelOf(source),
                     ColoursAfter(s, src, srcColours)};
  s.model.SetExpected(target, ReferenceTransfer(destSide, to, srcSide, from, rop));
}

// Makes one transfer (transfer makes the call and returns its result) and checks it: nothing
// outside allowed changed, and a transfer carried out left what the reference gives.
template <class Transfer>
void CheckedTransfer(FuzzSession& s, const char* call, HDC dest, const SurfaceRef& target,
                     const Block& to, HDC src, const SurfaceRef& source, const Block& from,
                     DWORD rop, const Area& allowed, Transfer transfer) {
  // The colours have to be saved before the call, since a callback during it may delete either
  // context and leave nothing to ask afterwards.
  const ContextColours destColours = s.model.ColoursOf(dest);
  const ContextColours srcColours = s.model.ColoursOf(src);
  const Snapshot before = s.model.Take();
  const BOOL result = transfer();
  // This runs for failed transfers as well, and before the model gets its new image. Stray changes
  // outside the allowed area are therefore caught whatever the call returned.
  s.model.ExpectChangedOnlyIn(before, target, allowed, call);
  // A transfer that reports failure leaves the model's expected image alone, so pixels it changed
  // inside the allowed area will still differ from the model at the next pixel check.
  if (result != 0) {
    ExpectTransfer(s, dest, target, to, src, source, from, rop, destColours, srcColours);
  }
}

// The new handle is passed on as a memory context: false says it is not on a window, and 0 stands
// in the place of the window handle. It is reported even when the call gave 0.
void CallCreateCompatibleDC(FuzzSession& s, CallChoices& c) {
  const HDC from = s.model.PickContext(c);
  const HDC hdc = CreateCompatibleDC(from);
  TraceCall("CreateCompatibleDC", {from}, hdc);
  s.model.NoteContextCreated(hdc, false, 0);
}

void CallDeleteDC(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  const BOOL result = DeleteDC(hdc);
  // Here, as in the other entries, the call is traced before the model judges its result, so when
  // a check fails the trace already shows the call that led to it.
  TraceCall("DeleteDC", {hdc}, result);
  s.model.NoteDeleteDC(hdc, result);
}

// Sides for a new bitmap: now and then those of a window, so that full-surface copies between
// the two, where the layer relies on what it knows of both, happen often.
void NewBitmapSides(FuzzSession& s, CallChoices& c, int& width, int& height) {
  // The count is tested first because the index is drawn from the range below it, which would be
  // empty without windows.
  if (s.model.WindowCount() > 0 && c.Chance(30)) {
    const MemoryWindow* window =
        s.model.WindowAt(static_cast<std::size_t>(c.Below(static_cast<int>(s.model.WindowCount()))));
    width = window->Width();
    height = window->Height();
    return;
  }
  c.HoldableSides(width, height);
}

void CallCreateBitmap(FuzzSession& s, CallChoices& c) {
  int width = 0, height = 0;
  NewBitmapSides(s, c, width, height);
  const UINT planes = c.Planes();
  const UINT bits = c.BitsPerPixel();
  std::vector<std::uint8_t> rows;
  // Rows are supplied only when both sides are positive and the pixel count is small, which bounds
  // the buffer. The product is taken in 64 bits, since two large int sides could overflow before
  // the comparison.
  const bool plausible = width > 0 && height > 0 && bits <= 32 &&
                         std::int64_t{width} * height <= kCheapPixels;
  if (plausible && c.Chance(50)) rows = PatternBytes(c, WidthBytes(bits, width) * height);
  // Implausible sides and depths still reach the layer, but with a null pointer, so it has no rows
  // to read for them.
  const HBITMAP bitmap =
      CreateBitmap(width, height, planes, bits, rows.empty() ? nullptr : rows.data());
  TraceCall("CreateBitmap", {width, height, planes, bits, !rows.empty()}, bitmap);
  s.model.NoteBitmapCreated(bitmap, "CreateBitmap");
  // Without rows the model keeps whatever NoteBitmapCreated gave the bitmap. With rows, the
  // expected image is decoded here separately from the layer, so a misread layout shows up as a
  // pixel difference.
  if (bitmap != 0 && !rows.empty()) {
    s.model.SetExpected(s.model.SurfaceOfBitmap(bitmap), DecodeRows(rows, width, height, bits));
  }
}

void CallCreateBitmapIndirect(FuzzSession& s, CallChoices& c) {
  BITMAP record{};
  c.HoldableSides(record.bmWidth, record.bmHeight);
  // Type, row width and bits value are mostly 0 and now and then arbitrary, which gives the layer
  // records whose fields do not agree with their sides and depth.
  record.bmType = c.Chance(80) ? 0 : static_cast<std::int32_t>(c.Raw());
  record.bmWidthBytes = c.Chance(50) ? 0 : static_cast<std::int32_t>(c.Raw());
  record.bmPlanes = static_cast<std::uint16_t>(c.Planes());
  record.bmBitsPixel = static_cast<std::uint16_t>(c.BitsPerPixel());
  record.bmBits = c.Chance(80) ? 0 : c.Raw();
  // Now and then the layer gets no record at all. The trace below lists the record's fields in
  // that case too.
  const HBITMAP bitmap = CreateBitmapIndirect(c.Chance(5) ? nullptr : &record);
  TraceCall("CreateBitmapIndirect", {record.bmWidth, record.bmHeight, record.bmPlanes, record.bmBitsPixel}, bitmap);
  s.model.NoteBitmapCreated(bitmap, "CreateBitmapIndirect");
}

void CallCreateCompatibleBitmap(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  int width = 0, height = 0;
  NewBitmapSides(s, c, width, height);
  // The surface and context are looked up before the call, because the format expected of the new
  // bitmap follows from what the context held when the call was made.
  const SurfaceRef surface = s.model.SurfaceOf(hdc);
  const KnownContext* context = s.model.FindContext(hdc);
  const HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
  TraceCall("CreateCompatibleBitmap", {hdc, width, height}, bitmap);
  s.model.NoteBitmapCreated(bitmap, "CreateCompatibleBitmap");
  // A handle the model does not know gives no ground for expecting either format, so the check
  // ends here.
  if (bitmap == 0 || context == nullptr) return;
  // A window gives colour; a memory context gives the format of the bitmap it holds.
  bool wantMono = false;
  if (!context->window) {
    // A memory context that has had nothing selected still holds the monochrome stock bitmap, so a
    // bitmap made compatible with it is monochrome, not colour.
    const KnownBitmap* held = s.model.FindBitmap(context->selected);
    wantMono = surface.kind == SurfaceRef::Kind::Stock || (held && held->bitsPerPixel == 1);
  }
  // The lookup needs no null test, as NoteBitmapCreated has just been told of this non-zero
  // handle.
  if ((s.model.FindBitmap(bitmap)->bitsPerPixel == 1) != wantMono) {
    FailInvariant("CreateCompatibleBitmap took the wrong format");
  }
}

void CallGetObjectA(FuzzSession& s, CallChoices& c) {
  const HBITMAP bitmap = s.model.PickBitmap(c);
  // 24 is the size of the whole record and stands twice so that it comes up more often. The others
  // are one byte short, empty, the whole buffer and negative.
  static constexpr int kSizes[] = {24, 24, 23, 0, 40, -1};
  const int size = c.Chance(90) ? kSizes[c.Below(6)] : static_cast<int>(c.Raw());
  std::uint8_t buffer[40];
  // The fill reaches past the 24 bytes of the record, so bytes 24 to 39 serve as the canary and
  // must still be 0xab after the call, whatever size was passed.
  std::memset(buffer, 0xab, sizeof buffer);
  const bool noBuffer = c.Chance(5);
  // A buffer size larger than the buffer would invite a write past it; the layer never writes
  // more than the record, which the canary below checks.
  const int result = GetObjectA(bitmap, size, noBuffer ? nullptr : buffer);
  TraceCall("GetObjectA", {bitmap, size}, result);
  if (result != 0 && result != 24) FailInvariant("GetObjectA stored an odd number of bytes");
  for (std::size_t i = 24; i < sizeof buffer; ++i) {
    if (buffer[i] != 0xab) FailInvariant("GetObjectA wrote past the record");
  }
  const KnownBitmap* known = s.model.FindBitmap(bitmap);
  // The checks above hold for any handle. Those below need a stored record and a bitmap the model
  // knows, since there is otherwise nothing to compare.
  if (noBuffer || result == 0 || known == nullptr) return;
  BITMAP record;
  // Copied out and not read through a cast pointer, because a byte array need not be aligned for
  // the record's fields.
  std::memcpy(&record, buffer, sizeof record);
  // The record must give one plane, no bits pointer and the word-aligned row width. A monochrome
  // bitmap 17 pixels wide, for instance, has to report 4 bytes.
  if (record.bmWidth != known->width || record.bmHeight != known->height ||
      record.bmBitsPixel != known->bitsPerPixel || record.bmPlanes != 1 || record.bmBits != 0 ||
      static_cast<std::size_t>(record.bmWidthBytes) != WidthBytes(known->bitsPerPixel, known->width)) {
    FailInvariant("GetObjectA described a bitmap wrongly");
  }
}

void CallSelectObject(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  const HBITMAP bitmap = s.model.PickBitmap(c);
  const HGDIOBJ result = SelectObject(hdc, bitmap);
  TraceCall("SelectObject", {hdc, bitmap}, result);
  s.model.NoteSelectObject(hdc, bitmap, result);
}

void CallDeleteObject(FuzzSession& s, CallChoices& c) {
  const HBITMAP bitmap = s.model.PickBitmap(c);
  const BOOL result = DeleteObject(bitmap);
  TraceCall("DeleteObject", {bitmap}, result);
  s.model.NoteDeleteObject(bitmap, result);
}

// The mapping mode is not reported to the model, so these results are traced and not compared. The
// mode set is mostly MM_TEXT and otherwise any integer.
void CallMapMode(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  if (c.Chance(50)) {
    TraceCall("GetMapMode", {hdc}, GetMapMode(hdc));
  } else {
    const int mode = c.Chance(70) ? MM_TEXT : static_cast<int>(c.Raw());
    TraceCall("SetMapMode", {hdc, mode}, SetMapMode(hdc, mode));
  }
}

void CallColours(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  const COLORREF colour = c.Colour();
  const bool background = c.Chance(60);
  const COLORREF result = background ? SetBkColor(hdc, colour) : SetTextColor(hdc, colour);
  TraceCall(background ? "SetBkColor" : "SetTextColor", {hdc, colour}, result);
  // What is noted here is what CheckedTransfer later reads through ColoursOf and passes to the
  // reference, so a colour missed here would spoil later transfer checks and not this call.
  s.model.NoteColour(hdc, background, colour, result);
}

// A BitBlt of a block from src onto dest, placed and sized from the choices.
void BitBltChecked(FuzzSession& s, CallChoices& c, HDC dest, HDC src) {
  // Drawn into variables and not straight into the call: declarators are evaluated from left to
  // right, while the order of function arguments is not fixed. The same values also serve the
  // model, the layer and the trace.
  const int x = c.Position(), y = c.Position(), w = c.Side(), h = c.Side();
  const int sx = c.Position(), sy = c.Position();
  const DWORD rop = c.RasterOperation();
  const SurfaceRef target = s.model.SurfaceOf(dest);
  const SurfaceRef source = s.model.SurfaceOf(src);
  Area allowed;
  // If this does not hold, allowed stays empty and the call must leave all pixels as they were,
  // whatever it returns.
  if (w > 0 && h > 0 && IsRasterOperation(rop) && source.kind != SurfaceRef::Kind::None) {
    // Clipped against the source too: a destination pixel whose source lies outside the
    // source surface is not touched.
    allowed = BlockArea(x, y, w, h).Intersect(
        BlockArea(std::int64_t{x} - sx, std::int64_t{y} - sy, source.width, source.height));
  }
  CheckedTransfer(s, "BitBlt", dest, target, Block{x, y, w, h}, src, source, Block{sx, sy, w, h},
                  rop, allowed, [&] {
                    const BOOL result = BitBlt(dest, x, y, w, h, src, sx, sy, rop);
                    TraceCall("BitBlt", {dest, x, y, w, h, src, sx, sy, rop}, result);
                    return result;
                  });
}

void CallBitBlt(FuzzSession& s, CallChoices& c) {
  const HDC dest = s.model.PickContext(c);
  // Source and destination are now and then made the same context, so that blocks overlapping
  // within one surface are tried as well.
  const HDC src = c.Chance(15) ? dest : s.model.PickContext(c);
  BitBltChecked(s, c, dest, src);
}

void CallStretchBlt(FuzzSession& s, CallChoices& c) {
  const HDC dest = s.model.PickContext(c);
  const HDC src = c.Chance(15) ? dest : s.model.PickContext(c);
  const int x = c.Position(), y = c.Position(), w = c.Side(), h = c.Side();
  const int sx = c.Position(), sy = c.Position(), sw = c.Side(), sh = c.Side();
  const DWORD rop = c.RasterOperation();
  const SurfaceRef target = s.model.SurfaceOf(dest);
  const SurfaceRef source = s.model.SurfaceOf(src);
  Area allowed;
  // Exactly the destination block: a negative or zero size on either side draws nothing.
  if (IsRasterOperation(rop) && source.kind != SurfaceRef::Kind::None && w > 0 && h > 0 &&
      sw > 0 && sh > 0) {
    // Unlike in BitBltChecked, this is not clipped against the source, so it is an upper bound.
    // Which pixels inside it should have changed is settled by the reference once the call
    // succeeds.
    allowed = BlockArea(x, y, w, h);
  }
  CheckedTransfer(s, "StretchBlt", dest, target, Block{x, y, w, h}, src, source,
                  Block{sx, sy, sw, sh}, rop, allowed, [&] {
                    const BOOL result = StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, rop);
                    TraceCall("StretchBlt", {dest, x, y, w, h, src, sx, sy, sw, sh, rop}, result);
                    return result;
                  });
}

// A copy of one whole surface onto another at the same place, as the program copies its
// background into the frame and the frame onto the window.
// The source is mostly one of the same size, so that chains of such copies with writes between
// them build up what the layer knows of its surfaces.
void WholeCopyChecked(FuzzSession& s, HDC dest, HDC src) {
  const SurfaceRef target = s.model.SurfaceOf(dest);
  const SurfaceRef source = s.model.SurfaceOf(src);
  // The size comes from the destination. When the source is smaller, the whole destination is
  // still allowed to change, and the reference decides what the part without source pixels must
  // hold.
  const int w = target.width, h = target.height;
  const Area allowed = source.kind != SurfaceRef::Kind::None ? BlockArea(0, 0, w, h) : Area{};
  CheckedTransfer(s, "BitBlt", dest, target, Block{0, 0, w, h}, src, source, Block{0, 0, w, h},
                  SRCCOPY, allowed, [&] {
                    const BOOL result = BitBlt(dest, 0, 0, w, h, src, 0, 0, SRCCOPY);
                    TraceCall("BitBlt", {dest, 0, 0, w, h, src, 0, 0, SRCCOPY}, result);
                    return result;
                  });
}

void CallWholeCopy(FuzzSession& s, CallChoices& c) {
  const HDC dest = s.model.PickContext(c);
  const SurfaceRef target = s.model.SurfaceOf(dest);
  // The list may include dest itself, so a surface copied onto itself is among the cases.
  const std::vector<HDC> alike = s.model.ContextsOfSize(target.width, target.height);
  // The test for an empty list stands first, so no index is drawn from an empty range. Without a
  // match any context will do.
  const HDC src = !alike.empty() && c.Chance(85)
                      ? alike[static_cast<std::size_t>(c.Below(static_cast<int>(alike.size())))]
                      : s.model.PickContext(c);
  WholeCopyChecked(s, dest, src);
}

void SetPixelChecked(FuzzSession& s, HDC hdc, int x, int y, COLORREF colour);

// A context on window, made if the model knows none.
HDC WindowContextOf(FuzzSession& s, const MemoryWindow& window) {
  for (const HDC hdc : s.model.ContextsOfSize(window.Width(), window.Height())) {
    const KnownContext* context = s.model.FindContext(hdc);
    // Equal size is not enough, since two windows can have the same sides, so the window handle is
    // compared too.
    if (context->window && context->hwnd == window.hwnd()) return hdc;
  }
  const HDC hdc = GetWindowDC(window.hwnd());
  TraceCall("GetWindowDC", {window.hwnd()}, hdc);
  s.model.NoteContextCreated(hdc, true, window.hwnd());
  // This may be 0 when the layer gave no context, which CallFrameStep tests before it draws.
  return hdc;
}

// A memory context holding a colour bitmap of window's size, made if the model knows none.
HDC FrameContextFor(FuzzSession& s, HDC windowDC, const MemoryWindow& window) {
  for (const HDC hdc : s.model.ContextsOfSize(window.Width(), window.Height())) {
    // Window contexts of the same size are passed over, and so is the stock bitmap, which would
    // otherwise match a window of one pixel.
    if (s.model.SurfaceOf(hdc).kind == SurfaceRef::Kind::Bitmap &&
        s.model.BitsPerPixelOf(s.model.SurfaceOf(hdc)) != 1) {
      return hdc;
    }
  }
  const HDC hdc = CreateCompatibleDC(windowDC);
  TraceCall("CreateCompatibleDC", {windowDC}, hdc);
  s.model.NoteContextCreated(hdc, false, 0);
  // Made from the window's context and not from the new one: hdc still holds the monochrome stock
  // bitmap, and a bitmap compatible with it would be monochrome.
  const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, window.Width(), window.Height());
  TraceCall("CreateCompatibleBitmap", {windowDC, window.Width(), window.Height()}, bitmap);
  s.model.NoteBitmapCreated(bitmap, "CreateCompatibleBitmap");
  const HGDIOBJ displaced = SelectObject(hdc, bitmap);
  TraceCall("SelectObject", {hdc, bitmap}, displaced);
  s.model.NoteSelectObject(hdc, bitmap, displaced);
  // Nothing is freed here. Context and bitmap stay known to the model, so the next frame step on a
  // window of this size can find them again and build on them.
  return hdc;
}

// One step of the program's own pattern on a window and a frame of its size: the window
// copied whole into the frame, the frame copied whole onto the window, or a few pixels of
// either written. Runs of these build up what the layer knows of both and lean on it.
void CallFrameStep(FuzzSession& s, CallChoices& c) {
  if (s.model.WindowCount() == 0) return;
  const MemoryWindow* window =
      s.model.WindowAt(static_cast<std::size_t>(c.Below(static_cast<int>(s.model.WindowCount()))));
  const int w = window->Width(), h = window->Height();
  // Besides limiting the work, this makes sure that the pixel positions below are drawn from
  // ranges that are not empty.
  if (w <= 0 || h <= 0 || std::int64_t{w} * h > kCheapPixels) return;
  const HDC windowDC = WindowContextOf(s, *window);
  const HDC frameDC = FrameContextFor(s, windowDC, *window);
  // Either context may have failed to come into being, and then there is no pair to copy between.
  if (windowDC == 0 || frameDC == 0) return;
  const bool toFrame = c.Chance(50);
  const HDC dest = toFrame ? frameDC : windowDC;
  const HDC src = toFrame ? windowDC : frameDC;
  if (c.Chance(50)) {
    const SurfaceRef target = s.model.SurfaceOf(dest);
    const SurfaceRef source = s.model.SurfaceOf(src);
    CheckedTransfer(s, "BitBlt", dest, target, Block{0, 0, w, h}, src, source,
                    Block{0, 0, w, h}, SRCCOPY, BlockArea(0, 0, w, h), [&] {
                      const BOOL result = BitBlt(dest, 0, 0, w, h, src, 0, 0, SRCCOPY);
                      TraceCall("BitBlt", {dest, 0, 0, w, h, src, 0, 0, SRCCOPY}, result);
                      return result;
                    });
    return;
  }
  // Below(4) gives 0 to 3 and the loop counts down through 0, so one to four pixels are written.
  for (int i = c.Below(4); i >= 0; --i) {
    SetPixelChecked(s, dest, c.Below(w), c.Below(h), 0xff000000u | (c.Raw() & 0xffffffu));
  }
}

void CallGetWindowDC(FuzzSession& s, CallChoices& c) {
  const HWND hwnd = s.model.PickWindow(c);
  const HDC hdc = GetWindowDC(hwnd);
  TraceCall("GetWindowDC", {hwnd}, hdc);
  // Only this direction is checked here: a window the model does not know must give no context,
  // while a 0 for a known window passes.
  if (hdc != 0 && s.model.FindWindow(hwnd) == nullptr) {
    FailInvariant("GetWindowDC gave a context for a window that is not there");
  }
  s.model.NoteContextCreated(hdc, true, hwnd);
}

void CallReleaseDC(FuzzSession& s, CallChoices& c) {
  // The window handle is often 0 or that of some other window. The model is given only the context
  // and the result, so its judgement does not depend on which handle was passed.
  const HWND hwnd = c.Chance(30) ? 0 : s.model.PickWindow(c);
  const HDC hdc = s.model.PickContext(c);
  const int result = ReleaseDC(hwnd, hdc);
  TraceCall("ReleaseDC", {hwnd, hdc}, result);
  s.model.NoteReleaseDC(hdc, result);
}

void CallGetWindowRect(FuzzSession& s, CallChoices& c) {
  const HWND hwnd = s.model.PickWindow(c);
  // Preset with values that differ from each other and from 0, so a record left unwritten does not
  // look like an empty rectangle.
  RECT rect{1, 2, 3, 4};
  const bool noRecord = c.Chance(5);
  const BOOL result = GetWindowRect(hwnd, noRecord ? nullptr : &rect);
  TraceCall("GetWindowRect", {hwnd, noRecord}, result);
  const MemoryWindow* window = s.model.FindWindow(hwnd);
  // Success and failure are both pinned down: the call must succeed exactly when the window exists
  // and a record was passed.
  if ((result != 0) != (window != nullptr && !noRecord)) {
    FailInvariant("GetWindowRect's answer does not fit the window");
  }
  // The sides are held to an upper bound only, so a smaller rectangle passes, and its place is not
  // compared. The subtraction is done in 64 bits because the difference of two 32-bit edges may
  // not fit 32.
  if (result != 0 && window != nullptr &&
      (std::int64_t{rect.right} - rect.left > window->Width() ||
       std::int64_t{rect.bottom} - rect.top > window->Height())) {
    FailInvariant("GetWindowRect gave a rectangle larger than the window");
  }
}

void CallRect(FuzzSession& s, CallChoices& c) {
  // The rectangle belongs to the session and lives on between calls, so a run of offsets can carry
  // its edges up to the 32-bit limits.
  RECT& rect = s.rect;
  if (c.Chance(40)) {
    const int left = c.Position(), top = c.Position(), right = c.Position(), bottom = c.Position();
    TraceCall("SetRect", {left, top, right, bottom}, SetRect(&rect, left, top, right, bottom));
    return;
  }
  const RECT before = rect;
  const int dx = c.Position(), dy = c.Position();
  // Now and then the layer gets null in place of the rectangle, so the session's own must then
  // stay as it was.
  const BOOL result = OffsetRect(c.Chance(3) ? nullptr : &rect, dx, dy);
  TraceCall("OffsetRect", {dx, dy}, result);
  const auto fits = [](std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  };
  // A failed move must be complete in its failure: no edge may have shifted before the layer
  // noticed the trouble in another.
  if (result == 0) {
    if (std::memcmp(&before, &rect, sizeof rect) != 0) FailInvariant("a failed OffsetRect moved");
    return;
  }
  // Worked out in 64 bits from the old edges. A left edge of 2147483647 moved by 1 should be
  // 2147483648, which does not fit, so a success for it is reported as a wrong move.
  const std::int64_t want[] = {std::int64_t{before.left} + dx, std::int64_t{before.top} + dy,
                               std::int64_t{before.right} + dx, std::int64_t{before.bottom} + dy};
  const std::int64_t got[] = {rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i) {
    if (!fits(want[i]) || want[i] != got[i]) FailInvariant("OffsetRect moved wrongly");
  }
}

void SetPixelChecked(FuzzSession& s, HDC hdc, int x, int y, COLORREF colour) {
  const SurfaceRef target = s.model.SurfaceOf(hdc);
  const Snapshot before = s.model.Take();
  const COLORREF result = SetPixel(hdc, x, y, colour);
  TraceCall("SetPixel", {hdc, x, y, colour}, result);
  s.model.ExpectChangedOnlyIn(before, target, BlockArea(x, y, 1, 1), "SetPixel");
  // A refused pixel leaves the model as it is. The check above has already made sure that nothing
  // but this one pixel changed.
  if (result == CLR_INVALID) return;
  Image expected = s.model.Expected(target);
  // This has to come before At, which is about to be given the same position.
  if (x < 0 || y < 0 || x >= expected.width || y >= expected.height) {
    FailInvariant("SetPixel set a pixel outside its surface");
  }
  const bool mono = s.model.BitsPerPixelOf(target) == 1;
  // On a monochrome surface pure white alone gives white, so 0xfffffe becomes black. The top byte
  // of the colour plays no part in the comparison.
  expected.At(x, y) = mono ? ((colour & 0xffffffu) == 0xffffffu ? kWhite32 : kBlack) : Word(colour);
  // The result must be the colour that was really set: 0xffffff or 0 on a monochrome surface, and
  // otherwise the given colour without its top byte, so 0x12345678 returns 0x345678.
  if (result != (mono ? (expected.At(x, y) == kWhite32 ? 0xffffffu : 0u) : (colour & 0xffffffu))) {
    FailInvariant("SetPixel returned a colour other than the one set");
  }
  s.model.SetExpected(target, expected);
}

void CallPixel(FuzzSession& s, CallChoices& c) {
  const HDC hdc = s.model.PickContext(c);
  const int x = c.Position(), y = c.Position();
  if (c.Chance(40)) {
    // Only traced here. GetPixelChecked is the version that compares the colour with the model.
    TraceCall("GetPixel", {hdc, x, y}, GetPixel(hdc, x, y));
    return;
  }
  SetPixelChecked(s, hdc, x, y, c.Colour());
}

void CallBitmapPixels(FuzzSession& s, CallChoices& c) {
  const HBITMAP bitmap = s.model.PickBitmap(c);
  const KnownBitmap* known = s.model.FindBitmap(bitmap);
  // For a handle the model does not know, sides of 4 by 4 still give the call a real buffer to
  // work with.
  const int width = known != nullptr ? known->width : 4;
  const int height = known != nullptr ? known->height : 4;
  // Mostly the width plus 0 to 3 words of padding, otherwise 1 to 3 words too short, which the
  // layer must refuse. For a width of 2 the short values are 1, 0 and -1.
  const int pitch = c.Chance(80) ? width + c.Below(4) : width - 1 - c.Below(3);
  // Short and negative pitches are raised to 1 for the allocation alone; the layer is still given
  // the pitch as drawn.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(pitch, 1)) * height);
  if (c.Chance(50)) {
    TraceCall("ReadBitmapPixels", {bitmap, pitch}, ReadBitmapPixels(bitmap, pixels.data(), pitch));
    return;
  }
  for (std::uint32_t& word : pixels) word = c.Colour();
  const SurfaceRef target = s.model.SurfaceOfBitmap(bitmap);
  const Snapshot before = s.model.Take();
  const BOOL result = WriteBitmapPixels(bitmap, pixels.data(), pitch);
  TraceCall("WriteBitmapPixels", {bitmap, pitch}, result);
  s.model.ExpectChangedOnlyIn(before, target, BlockArea(0, 0, width, height), "WriteBitmapPixels");
  if (result == 0) return;
  // The stock bitmap takes pixels too, though the model does not pick its size.
  if (target.kind == SurfaceRef::Kind::None || pitch < target.width ||
      static_cast<std::size_t>(pitch) * target.height > pixels.size()) {
    FailInvariant("WriteBitmapPixels took pixels it should have refused");
  }
  Image expected = Image::Filled(target.width, target.height, kBlack);
  const bool mono = s.model.BitsPerPixelOf(target) == 1;
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      // The pitch counts words, not bytes: with a pitch of 7, pixel (2, 1) is word 9.
      const std::uint32_t in = pixels[static_cast<std::size_t>(y) * pitch + x];
      // Monochrome follows the same rule as SetPixel. In colour the words are already in the
      // model's channel order, so they are kept as they are but for the top byte, where
      // SetPixelChecked has to convert.
      expected.At(x, y) = mono ? ((in & 0xffffffu) == 0xffffffu ? kWhite32 : kBlack)
                               : (in | 0xff000000u);
    }
  }
  s.model.SetExpected(target, expected);
}

void RunNestedCall(FuzzSession& s, CallChoices& c);

// Windows come and go, change size or pixels behind the layer's back, or arm a call back into
// the layer from their next BeginRead.
void CallWindows(FuzzSession& s, CallChoices& c) {
  // 0 adds a plain window, 1 a buffered one, 2 deletes, 3 resizes, 4 paints directly and 5 arms a
  // callback.
  const int what = c.Below(6);
  if (what <= 1) {
    // Gives sides from -2 to 45, so windows of zero or negative size are asked for too.
    const int width = c.Below(48) - 2, height = c.Below(48) - 2;
    const int left = c.Position(), top = c.Position();
    // Some swap two or three buffers, as a display's buffered window does.
    const int buffers = what == 0 ? 1 : 2 + c.Below(2);
    // Tested after all the draws, so the call uses up the same input whether or not there is room
    // for the window.
    if (s.model.WindowCount() >= kMaxWindows) return;
    s.model.AddWindow(width, height, left, top, buffers);
    TraceCall("new MemoryWindow", {width, height, left, top, buffers}, 0);
    return;
  }
  const auto index = static_cast<std::size_t>(c.Below(static_cast<int>(kMaxWindows)));
  MemoryWindow* window = s.model.WindowAt(index);
  if (window == nullptr) return;
  if (what == 2) {
    TraceCall("delete MemoryWindow", {static_cast<long long>(index)}, 0);
    // The set holds window addresses, so the entry has to go before the window does. Left behind,
    // it could match a later window created at the same address.
    s.armed.erase(window);
    s.model.DestroyWindow(index);
  } else if (what == 3) {
    const int width = c.Below(48) - 2, height = c.Below(48) - 2;
    TraceCall("MemoryWindow::Resize", {static_cast<long long>(index), width, height}, 0);
    window->Resize(width, height);
    // No call of the layer made this change, so the model has to be told of it, or its next check
    // would blame the layer.
    s.model.NoteWindowChanged(window);
  } else if (what == 4) {
    // Painted behind the layer's back: every stride-th pixel takes one colour.
    const std::uint32_t word = 0xff000000u | (c.Raw() & 0xffffffu);
    const std::size_t stride = static_cast<std::size_t>(c.Below(7)) + 1;
    TraceCall("MemoryWindow::MutablePixels", {static_cast<long long>(index), word}, 0);
    PixelWords& pixels = window->MutablePixels();
    for (std::size_t i = 0; i < pixels.size(); i += stride) pixels[i] = word;
    s.model.NoteWindowChanged(window);
  } else {
    TraceCall("MemoryWindow::OnBeginRead", {static_cast<long long>(index)}, 0);
    s.armed.insert(window);
    // The handler stays on the window but runs once per arming, as erase finds nothing the second
    // time. Erasing before the nested call stops that call from coming back in through the same
    // window, and since nested calls do not arm windows, the depth is limited by how many are
    // armed.
    window->OnBeginRead([&s, window] {
      // inHelper is tested first, so a read during BltTransparent does not use up the arming,
      // which waits for a later read.
      if (s.inHelper || s.armed.erase(window) == 0) return;
      // Counted before the nested call runs. RunOneCall and CallBltTransparent compare this count
      // to learn that something else happened inside their call.
      s.model.NoteCallback();
      // Uses the session's choices and not c, because the handler outlives this call and must not
      // hold on to its parameters.
      RunNestedCall(s, s.choices);
    });
  }
}

void CallGetBitmapSize(FuzzSession& s, CallChoices& c) {
  const HBITMAP bitmap = s.model.PickBitmap(c);
  const BitmapSize size = GetBitmapSize(bitmap);
  // Both sides are packed into one traced number: 12 by 7 appears as 1200007.
  TraceCall("GetBitmapSize", {bitmap}, size.width * 100000LL + size.height);
  const SurfaceRef surface = s.model.SurfaceOfBitmap(bitmap);
  if (size.width != surface.width || size.height != surface.height) {
    FailInvariant("GetBitmapSize read a wrong size");
  }
}

// The scaled size as StretchBitmap works it out, and whether that raises the Overflow error.
struct ScaledSize {
  // Once this is set the sides mean nothing, and a side that failed is left at 0.
  bool raises = false;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

ScaledSize ScaledSizeOf(const BITMAP& old, float scaleX, float scaleY) {
  ScaledSize scaled;
  const auto round = [&scaled](double value) -> std::int64_t {
    // An infinite or NaN factor ends here, as does an infinite factor times a side of 0, which is
    // NaN.
    if (!std::isfinite(value)) {
      scaled.raises = true;
      return 0;
    }
    // Follows the current rounding mode, by default to the nearest even number for halves: 2.5
    // gives 2 and 3.5 gives 4.
    const double whole = std::nearbyint(value);
    // Compared while still a double, since converting a value outside the integer's range is
    // undefined.
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max()) {
      scaled.raises = true;
      return 0;
    }
    return static_cast<std::int64_t>(whole);
  };
  scaled.width = round(static_cast<double>(scaleX) * old.bmWidth);
  scaled.height = round(static_cast<double>(scaleY) * old.bmHeight);
  // Bits per scan line, then 15 more to round up to a word: each step must fit 32 bits, and a
  // negative width can overflow downwards.
  const std::int64_t lineBits = std::int64_t{old.bmBitsPixel} * scaled.width;
  if (!scaled.raises && (lineBits < std::numeric_limits<std::int32_t>::min() ||
                         lineBits + 15 > std::numeric_limits<std::int32_t>::max())) {
    scaled.raises = true;
  }
  return scaled;
}

// The run-time error ends the program; the fuzzer has it thrown instead and carries on.
// Handing StretchBitmap a context the layer refuses keeps the two work contexts it makes
// before the error from being made at all, so a raising call leaves nothing behind.
void CallStretchBitmap(FuzzSession& s, CallChoices& c) {
  const HBITMAP bitmap = s.model.PickBitmap(c);
  float scaleX = c.Factor(), scaleY = c.Factor();
  // Zeroed first, so that if the layer stores no record the scaled size is worked out from sides
  // and depth of 0.
  BITMAP old{};
  GetObjectA(bitmap, sizeof old, &old);
  ScaledSize scaled = ScaledSizeOf(old, scaleX, scaleY);
  // Sizes that would be made but cost too much are avoided by falling back to a factor of 1. Sizes
  // that raise are kept, since no bitmap comes of them.
  if (!scaled.raises && !OutsideCostlyBand(scaled.width, scaled.height)) {
    scaleX = scaleY = 1.0f;
    scaled = ScaledSizeOf(old, scaleX, scaleY);
  }
  HDC hdc = s.model.PickContext(c);
  if (scaled.raises) {
    // Creating and deleting a context yields a handle that was once real and is now refused. The
    // model is not told of either call, as the context is gone before it looks again.
    const HDC refused = CreateCompatibleDC(0);
    DeleteDC(refused);
    hdc = refused;
  }

  const Snapshot before = s.model.Take();
  HBITMAP result = 0;
  bool raised = false;
  try {
    result = StretchBitmap(hdc, bitmap, scaleX, scaleY);
  } catch (const RuntimeError& error) {
    // Overflow is the one error allowed here, and whether it was due is judged below, after the
    // call has been traced.
    raised = error.code() == RuntimeErrorCode::Overflow;
    if (!raised) FailInvariant("StretchBitmap raised a run-time error other than Overflow");
  }
  // Factors as their bit patterns: NaN and the infinities have no integer value.
  TraceCall("StretchBitmap",
            {hdc, bitmap, std::bit_cast<std::uint32_t>(scaleX), std::bit_cast<std::uint32_t>(scaleY),
             raised},
            result);
  // Checked both ways, so an error for a size that fits fails just as a missing error does.
  if (raised != scaled.raises) {
    FailInvariant(raised ? "StretchBitmap raised Overflow for a size that fits"
                         : "StretchBitmap did not raise Overflow for a size that does not fit");
  }
  // Empty target and area: the call may not alter any surface that was there before it.
  s.model.ExpectChangedOnlyIn(before, SurfaceRef{}, Area{}, "StretchBitmap");
  // When the new bitmap cannot be made, the stretch lands in the work context's stock bitmap,
  // which every fresh context shares.
  s.model.Adopt(SurfaceRef{SurfaceRef::Kind::Stock, 0, nullptr, 1, 1});
  s.model.NoteBitmapCreated(result, "StretchBitmap");
  if (result == 0) return;
  // The scaled pixels are taken over as they are. Only the size and the depth of the new bitmap
  // are checked, against the size worked out before the call.
  s.model.Adopt(s.model.SurfaceOfBitmap(result));
  const KnownBitmap* made = s.model.FindBitmap(result);
  if (made->width != scaled.width || made->height != scaled.height ||
      made->bitsPerPixel != old.bmBitsPixel) {
    FailInvariant("StretchBitmap made a bitmap of the wrong size or format");
  }
}

// What BltTransparent must leave on a colour destination from a colour source, by the per-pixel
// reference; none where the reference does not reach (monochrome surfaces, a source selected
// elsewhere, a block too large to work on), whose pixels are then taken as the call leaves
// them. Pixels the reference leaves unsettled are taken as the call leaves them too.
std::optional<Image> ExpectedTransparentCopy(FuzzSession& s, const SurfaceRef& target,
                                             HBITMAP bitmap, HDC back,
                                             const TransparentCopy& copy, std::int64_t w,
                                             std::int64_t h) {
  const KnownBitmap* source = s.model.FindBitmap(bitmap);
  if (source == nullptr || source->bitsPerPixel == 1 || source->selectedIn != 0) return {};
  if (target.kind != SurfaceRef::Kind::Bitmap && target.kind != SurfaceRef::Kind::Window) return {};
  if (s.model.BitsPerPixelOf(target) == 1 || w * h > kCheapPixels) return {};
  std::optional<Image> backPixels;
  // A background is optional, but one that is given must have a colour surface for the reference
  // to read.
  if (back != 0) {
    const SurfaceRef backSurface = s.model.SurfaceOf(back);
    if (backSurface.kind == SurfaceRef::Kind::None || s.model.BitsPerPixelOf(backSurface) == 1) {
      return {};
    }
    backPixels = s.model.Expected(backSurface);
  }
  const Image sourcePixels = s.model.Expected(s.model.SurfaceOfBitmap(bitmap));
  Image dest = s.model.Expected(target);
  // All images come from the model, and the caller runs this before the call, so the result does
  // not depend on anything BltTransparent does.
  const auto settled = ExpectedAfterTransparentCopy(dest, sourcePixels,
                                                    backPixels ? &*backPixels : nullptr, copy);
  // Copied for its sides; the words are then replaced in the same order. Pixels without a settled
  // value get the kUnsettled mark, which is why the caller stores the image through
  // SetExpectedWhereSettled.
  Image after = s.model.Expected(target);
  after.words.clear();
  for (const auto& pixel : settled) after.words.push_back(pixel.value_or(kUnsettled));
  return after;
}

// Holds back the armed windows' callbacks for as long as it lives, also when the scope is left by
// an exception. It ends by clearing the flag and not by restoring an earlier value, so two must
// not overlap; copying is barred because a copy's end would clear the flag too early.
class InHelper {
 public:
  explicit InHelper(FuzzSession& s) : mSession(s) { mSession.inHelper = true; }
  ~InHelper() { mSession.inHelper = false; }
  InHelper(const InHelper&) = delete;
  InHelper& operator=(const InHelper&) = delete;

 private:
  FuzzSession& mSession;
};

void CallBltTransparent(FuzzSession& s, CallChoices& c) {
  const HDC dest = s.model.PickContext(c);
  const HBITMAP bitmap = s.model.PickBitmap(c);
  const COLORREF transColor = c.Colour();
  const int destX = c.Position(), destY = c.Position();
  int width = 0, height = 0;
  c.HoldableSides(width, height);
  const int srcX = c.Chance(60) ? 0 : c.Position();
  const int srcY = c.Chance(60) ? 0 : c.Position();
  const HDC back = c.Chance(50) ? 0 : s.model.PickContext(c);

  const SurfaceRef target = s.model.SurfaceOf(dest);
  const BitmapSize own = GetBitmapSize(bitmap);
  // A width or height of 0 stands for the bitmap's own side, each taken by itself. The resolved
  // sides serve the allowed area and the cost limit, while the layer and the reference get the
  // values as drawn.
  const std::int64_t w = width != 0 ? width : own.width;
  const std::int64_t h = height != 0 ? height : own.height;
  const Area allowed = w > 0 && h > 0 ? BlockArea(destX, destY, w, h) : Area{};
  // Must be worked out before the call, while the model's images still describe the surfaces as
  // BltTransparent will find them.
  const std::optional<Image> expected = ExpectedTransparentCopy(
      s, target, bitmap, back,
      TransparentCopy{transColor, destX, destY, width, height, srcX, srcY}, w, h);
  const Snapshot before = s.model.Take();
  {
    const InHelper helper(s);
    BltTransparent(dest, bitmap, transColor, destX, destY, width, height, srcX, srcY, back);
  }
  TraceCall("BltTransparent", {dest, bitmap, transColor, destX, destY, width, height, srcX, srcY, back}, 0);
  s.model.ExpectChangedOnlyIn(before, target, allowed, "BltTransparent");
  // The expectation holds only if nothing else ran during the call. Otherwise, or where the
  // reference does not reach, the target's pixels are taken as they are, after the area check
  // above.
  if (expected && before.callbacks == s.model.Callbacks()) {
    s.model.SetExpectedWhereSettled(target, *expected);
  } else {
    s.model.Adopt(target);
  }
  // As after StretchBitmap, the shared stock bitmap is taken as the call left it.
  s.model.Adopt(SurfaceRef{SurfaceRef::Kind::Stock, 0, nullptr, 1, 1});
}

// GetPixel, held to what the model has of the pixel.
void GetPixelChecked(FuzzSession& s, HDC hdc, int x, int y) {
  const Image expected = s.model.Expected(s.model.SurfaceOf(hdc));
  const COLORREF result = GetPixel(hdc, x, y);
  TraceCall("GetPixel", {hdc, x, y}, result);
  // Tested before At is used. A position outside the surface must give CLR_INVALID and not some
  // colour.
  const bool inside = x >= 0 && y >= 0 && x < expected.width && y < expected.height;
  const std::uint32_t word = inside ? expected.At(x, y) : 0;
  // The model's word has red above blue and a COLORREF has them the other way round, so 0xff112233
  // must be read as 0x332211.
  const COLORREF want = inside ? (((word >> 16) & 0xffu) | (word & 0xff00u) | ((word & 0xffu) << 16))
                               : CLR_INVALID;
  if (result != want) FailInvariant("GetPixel read a colour other than the model's");
}

// Frees a memory context and the bitmap it holds, in that order, as the program frees a frame.
void FreeContextAndBitmap(FuzzSession& s, HDC hdc) {
  const KnownContext* context = s.model.FindContext(hdc);
  // Read before the context is deleted, because afterwards the model can no longer be relied on to
  // say what it held. A context already freed gives 0, and then no bitmap is deleted.
  const HBITMAP bitmap = context != nullptr ? context->selected : 0;
  const BOOL freed = DeleteDC(hdc);
  TraceCall("DeleteDC", {hdc}, freed);
  s.model.NoteDeleteDC(hdc, freed);
  if (bitmap == 0) return;
  const BOOL deleted = DeleteObject(bitmap);
  TraceCall("DeleteObject", {bitmap}, deleted);
  s.model.NoteDeleteObject(bitmap, deleted);
}

// One step while a copy may be lent: a write through the copy, a read of either, or either
// freed first.
void LoanStep(FuzzSession& s, CallChoices& c, HDC copyDC, HDC originalDC, int w, int h) {
  // Later steps of the same run get the same two handles even after one has been freed, so the
  // layer is tried with dead handles as well.
  switch (c.Below(7)) {
    case 0:
      SetPixelChecked(s, copyDC, c.Below(w), c.Below(h), c.Colour());
      break;
    case 1:
      BitBltChecked(s, c, copyDC, c.Chance(50) ? originalDC : s.model.PickContext(c));
      break;
    case 2:
      GetPixelChecked(s, c.Chance(60) ? originalDC : copyDC, c.Below(w), c.Below(h));
      break;
    case 3:
      BitBltChecked(s, c, s.model.PickContext(c), c.Chance(60) ? originalDC : copyDC);
      break;
    case 4:
      // The two picks are independent, so this may also copy either surface onto itself.
      WholeCopyChecked(s, c.Chance(50) ? originalDC : copyDC, c.Chance(50) ? originalDC : copyDC);
      break;
    case 5:
      FreeContextAndBitmap(s, copyDC);
      break;
    default:
      FreeContextAndBitmap(s, originalDC);
      break;
  }
}

// The program's frame: a fresh bitmap of another's size and format copied whole from it, which
// the layer may lend the other's storage, then a few steps while it may be lent.
void CallLendingCopy(FuzzSession& s, CallChoices& c) {
  const std::vector<HDC> held = s.model.BitmapContexts();
  if (held.empty()) return;
  const HDC originalDC = held[static_cast<std::size_t>(c.Below(static_cast<int>(held.size())))];
  const SurfaceRef original = s.model.SurfaceOf(originalDC);
  const auto bits = static_cast<UINT>(s.model.BitsPerPixelOf(original));
  // Same sides and depth as the original and no initial rows, since the whole copy below supplies
  // the pixels.
  const HBITMAP bitmap = CreateBitmap(original.width, original.height, 1, bits, nullptr);
  TraceCall("CreateBitmap", {original.width, original.height, 1, bits, 0}, bitmap);
  s.model.NoteBitmapCreated(bitmap, "CreateBitmap");
  if (bitmap == 0) return;
  const HDC copyDC = CreateCompatibleDC(0);
  TraceCall("CreateCompatibleDC", {0}, copyDC);
  s.model.NoteContextCreated(copyDC, false, 0);
  if (copyDC == 0) return;
  const HGDIOBJ displaced = SelectObject(copyDC, bitmap);
  TraceCall("SelectObject", {copyDC, bitmap}, displaced);
  s.model.NoteSelectObject(copyDC, bitmap, displaced);
  // Comes straight after the selection, with no write to the copy between, so that the whole copy
  // is the first thing the fresh bitmap takes.
  WholeCopyChecked(s, copyDC, originalDC);
  // Below(5) gives 0 to 4, so one to five steps follow.
  for (int i = c.Below(5); i >= 0; --i) {
    LoanStep(s, c, copyDC, originalDC, original.width, original.height);
  }
}

using Call = void (*)(FuzzSession&, CallChoices&);

// An index drawn from the input picks the entry, so repeated entries are simply more likely: three
// of the 28 are frame steps and two are lending copies. Adding or moving an entry changes what a
// saved input does, and kCallNames and kWindowsCall have to follow.
constexpr Call kCalls[] = {
    CallCreateCompatibleDC, CallDeleteDC,     CallCreateBitmap,   CallCreateBitmapIndirect,
    CallCreateCompatibleBitmap, CallGetObjectA, CallSelectObject, CallDeleteObject,
    CallMapMode,            CallColours,      CallBitBlt,         CallStretchBlt,
    CallGetWindowDC,        CallReleaseDC,    CallGetWindowRect,  CallRect,
    CallPixel,              CallBitmapPixels, CallWindows,        CallGetBitmapSize,
    CallStretchBitmap,      CallBltTransparent, CallWholeCopy,      CallFrameStep,
    CallFrameStep,          CallFrameStep,      CallLendingCopy,    CallLendingCopy,
};

constexpr const char* kCallNames[] = {
    "CreateCompatibleDC", "DeleteDC",     "CreateBitmap",   "CreateBitmapIndirect",
    "CreateCompatibleBitmap", "GetObjectA", "SelectObject", "DeleteObject",
    "GetMapMode/SetMapMode", "SetBkColor/SetTextColor", "BitBlt", "StretchBlt",
    "GetWindowDC",        "ReleaseDC",    "GetWindowRect",  "SetRect/OffsetRect",
    "GetPixel/SetPixel",  "Read/WriteBitmapPixels", "a window coming or going", "GetBitmapSize",
    "StretchBitmap",      "BltTransparent", "BitBlt of a whole surface", "a frame step",
    "a frame step",       "a frame step", "a copy that may be lent", "a copy that may be lent",
};
// Compares the lengths only; that each name stands at the place of its call has to be kept up by
// hand.
static_assert(std::size(kCalls) == std::size(kCallNames));

constexpr int kWindowsCall = 18;
// Stops the build when an entry added before CallWindows shifts it, since RunNestedCall and
// RunOneCall both leave it out by its index.
static_assert(kCalls[kWindowsCall] == CallWindows);

// A call made from inside another, by a window's BeginRead: anything but the windows' own
// comings and goings, which would pull the calling window away under the call. The checks wait
// for the outer call to end.
void RunNestedCall(FuzzSession& s, CallChoices& c) {
  // Draws from one fewer than the table holds and steps over the gap: 17 stays 17, 18 becomes 19
  // and 26 becomes 27, so the remaining entries are equally reachable.
  int index = c.Below(static_cast<int>(std::size(kCalls)) - 1);
  if (index >= kWindowsCall) ++index;
  TraceCall("  (called back)", {index}, 0);
  kCalls[index](s, c);
}

// Every window pixel a call changed through one write lies in a rectangle that write reported,
// so the window repaints it.
struct WindowWatch {
  // Compared by address first and followed only if the model still has the window.
  const MemoryWindow* window;
  std::vector<std::uint32_t> pixels;
  // The window's write count before the call, which shows afterwards how many writes the call
  // made.
  int writes;
};

std::vector<WindowWatch> WatchWindows(const DrawingModel& model) {
  std::vector<WindowWatch> watches;
  for (std::size_t i = 0; i < model.WindowCount(); ++i) {
    const MemoryWindow* window = model.WindowAt(i);
    watches.push_back({window, window->Pixels(), window->WriteCount()});
  }
  return watches;
}

// Right and bottom edges are exclusive, so an empty rectangle contains no pixel.
bool InsideAny(const std::vector<RECT>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

void ExpectChangesReported(const DrawingModel& model, const std::vector<WindowWatch>& before,
                           const char* call) {
  for (const WindowWatch& watch : before) {
    bool present = false;
    for (std::size_t i = 0; i < model.WindowCount(); ++i) present |= model.WindowAt(i) == watch.window;
    // The presence test comes first, so a window that has gone is not touched. Exactly one write
    // is required because the rectangles of LastChanged are taken as that write's own; after
    // several writes they could not account for all the changes.
    if (!present || watch.window->WriteCount() != watch.writes + 1) continue;
    const std::vector<std::uint32_t> now = watch.window->Pixels();
    // With another pixel count the old and new positions no longer correspond.
    if (now.size() != watch.pixels.size()) continue;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == watch.pixels[i]) continue;
      // The pixels are stored row by row: with a width of 10, index 23 is pixel (3, 2). The width
      // is not 0 here, as there is at least one pixel.
      const int x = static_cast<int>(i % static_cast<std::size_t>(watch.window->Width()));
      const int y = static_cast<int>(i / static_cast<std::size_t>(watch.window->Width()));
      if (!InsideAny(watch.window->LastChanged(), x, y)) {
        FailInvariant(std::string(call) + " changed window pixel (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") without reporting it");
      }
    }
  }
}

}  // namespace

void RunOneCall(FuzzSession& session, CallChoices& choices) {
  const int index = choices.Below(static_cast<int>(std::size(kCalls)));
  // Taken before the call, along with the callback count, as both are compared with their state
  // afterwards.
  const std::vector<WindowWatch> windows = WatchWindows(session.model);
  const int callbacks = session.model.Callbacks();
  kCalls[index](session, choices);
  session.model.CheckInvariants(kCallNames[index]);
  // CallWindows paints without going through the layer, and a nested call adds writes of its own,
  // so in neither case can the reported rectangles be held against this one call.
  if (index != kWindowsCall && callbacks == session.model.Callbacks()) {
    ExpectChangesReported(session.model, windows, kCallNames[index]);
  }
  // Runs after every outer call, and so picks up differences that a nested call left behind.
  session.model.CheckPixels(kCallNames[index]);
}

void RunCallSequence(const std::uint8_t* data, std::size_t size) {
  // Declared before the session, which uses it, so that it is also destroyed after it.
  CallChoices choices(data, size);
  FuzzSession session(choices);
  // The first window has sides from 1 to 40, so the sequence starts with a surface that has
  // pixels.
  session.model.AddWindow(choices.Below(40) + 1, choices.Below(40) + 1, choices.Position(),
                          choices.Position());
  // Ends when the input is used up or after kMaxCalls calls. Nested calls draw from the same
  // choices but are not counted here.
  for (int call = 0; call < kMaxCalls && !choices.Empty(); ++call) RunOneCall(session, choices);
  session.model.Teardown();
}
