#include "tests/bitmap/RecordingDrawingLayer.h"

#include <cstdio>
#include <map>

namespace {

struct Recorder {
  std::vector<std::string> calls;
  std::map<std::uint32_t, std::string> names;
  std::map<std::uint32_t, BITMAP> bitmaps;
  std::map<HDC, HGDIOBJ> selected;
  std::map<HDC, COLORREF> bkColors;
  int contextCount = 0;
  int bitmapCount = 0;
};

constexpr HDC kDest = 1;
constexpr HDC kBack = 2;
constexpr HBITMAP kSource = 3;
constexpr HBITMAP kStock = 4;

Recorder& Rec() {
  static Recorder recorder;
  return recorder;
}

std::string Name(std::uint32_t handle) {
  auto it = Rec().names.find(handle);
  return it != Rec().names.end() ? it->second : std::to_string(handle);
}

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string RopName(DWORD rop) {
  switch (rop) {
    case SRCCOPY:
      return "SRCCOPY";
    case SRCAND:
      return "SRCAND";
    case SRCPAINT:
      return "SRCPAINT";
    case NOTSRCCOPY:
      return "NOTSRCCOPY";
  }
  return std::to_string(rop);
}

std::string Hex(COLORREF color) {
  char text[12];
  std::snprintf(text, sizeof text, "%06x", color);
  return text;
}

void Record(std::string call) { Rec().calls.push_back(std::move(call)); }

HBITMAP NewBitmap(int width, int height, int bitsPerPixel, std::int32_t widthBytes) {
  Recorder& rec = Rec();
  const HBITMAP handle = 200 + static_cast<HBITMAP>(++rec.bitmapCount);
  rec.names[handle] = "bm" + std::to_string(rec.bitmapCount);
  BITMAP record{};
  record.bmWidth = width;
  record.bmHeight = height;
  record.bmWidthBytes = widthBytes;
  record.bmPlanes = 1;
  record.bmBitsPixel = static_cast<std::uint16_t>(bitsPerPixel);
  rec.bitmaps[handle] = record;
  return handle;
}

}  // namespace

void ResetRecording(int srcWidth, int srcHeight, int srcBitsPerPixel) {
  Recorder& rec = Rec();
  rec = Recorder{};
  rec.names = {{kDest, "dest"}, {kBack, "back"}, {kSource, "src"}, {kStock, "stock"}};
  BITMAP source{};
  source.bmWidth = srcWidth;
  source.bmHeight = srcHeight;
  source.bmWidthBytes = (srcBitsPerPixel * srcWidth + 15) / 16 * 2;
  source.bmPlanes = 1;
  source.bmBitsPixel = static_cast<std::uint16_t>(srcBitsPerPixel);
  rec.bitmaps[kSource] = source;
}

HDC RecordedDest() { return kDest; }
HDC RecordedBack() { return kBack; }
HBITMAP RecordedSource() { return kSource; }
const std::vector<std::string>& RecordedCalls() { return Rec().calls; }

HDC CreateCompatibleDC(HDC hdc) {
  Recorder& rec = Rec();
  const HDC handle = 100 + static_cast<HDC>(++rec.contextCount);
  rec.names[handle] = "dc" + std::to_string(rec.contextCount);
  rec.selected[handle] = kStock;
  rec.bkColors[handle] = 0xffffffu;
  Record("CreateCompatibleDC(" + Name(hdc) + ")=" + Name(handle));
  return handle;
}

BOOL DeleteDC(HDC hdc) {
  Record("DeleteDC(" + Name(hdc) + ")");
  return 1;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const HBITMAP handle = NewBitmap(width, height, static_cast<int>(bitsPerPixel), 0);
  Record("CreateBitmap(" + Size(width, height) + "," + std::to_string(planes) + "," +
         std::to_string(bitsPerPixel) + (bits != nullptr ? ",bits" : "") + ")=" + Name(handle));
  return handle;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  const HBITMAP handle = NewBitmap(bm->bmWidth, bm->bmHeight, bm->bmBitsPixel, bm->bmWidthBytes);
  Record("CreateBitmapIndirect(" + Size(bm->bmWidth, bm->bmHeight) + "," +
         std::to_string(bm->bmPlanes) + "," + std::to_string(bm->bmBitsPixel) + "," +
         std::to_string(bm->bmWidthBytes) + ")=" + Name(handle));
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  const HBITMAP handle = NewBitmap(width, height, 32, 0);
  Record("CreateCompatibleBitmap(" + Name(hdc) + "," + Size(width, height) + ")=" + Name(handle));
  return handle;
}

int GetObjectA(HGDIOBJ object, int bufferSize, void* out) {
  Record("GetObjectA(" + Name(object) + "," + std::to_string(bufferSize) + ")");
  auto it = Rec().bitmaps.find(object);
  if (it == Rec().bitmaps.end() || out == nullptr) return 0;
  *static_cast<BITMAP*>(out) = it->second;
  return sizeof(BITMAP);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  HGDIOBJ& selected = Rec().selected[hdc];
  const HGDIOBJ displaced = selected;
  selected = object;
  Record("SelectObject(" + Name(hdc) + "," + Name(object) + ")=" + Name(displaced));
  return displaced;
}

BOOL DeleteObject(HGDIOBJ object) {
  Record("DeleteObject(" + Name(object) + ")");
  return 1;
}

int GetMapMode(HDC hdc) {
  Record("GetMapMode(" + Name(hdc) + ")");
  return MM_TEXT;
}

int SetMapMode(HDC hdc, int mode) {
  Record("SetMapMode(" + Name(hdc) + "," + std::to_string(mode) + ")");
  return MM_TEXT;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  COLORREF& current = Rec().bkColors[hdc];
  const COLORREF previous = current;
  current = color;
  Record("SetBkColor(" + Name(hdc) + "," + Hex(color) + ")=" + Hex(previous));
  return previous;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
  Record("BitBlt(" + Name(dest) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
         Size(width, height) + "," + Name(src) + "," + std::to_string(srcX) + "," +
         std::to_string(srcY) + "," + RopName(rop) + ")");
  return 1;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  Record("StretchBlt(" + Name(dest) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
         Size(width, height) + "," + Name(src) + "," + std::to_string(srcX) + "," +
         std::to_string(srcY) + "," + Size(srcWidth, srcHeight) + "," + RopName(rop) + ")");
  return 1;
}
