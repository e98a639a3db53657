#pragma once
// What the fuzzer knows about the drawing layer while a call sequence runs: every context,
// bitmap and window it made, which bitmap each context holds, the handles that have gone
// stale, and how many objects should be alive. It checks the layer against that after every
// call and aborts, so libFuzzer keeps the input, on the first disagreement.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/modApiFunc.h"
#include "fuzz/FuzzChoices.h"
#include "testing/MemoryWindow.h"

[[noreturn]] void FailInvariant(const std::string& what);

// With FUZZ_DRAWING_TRACE set, prints each call as it is made, arguments and result, so a
// failing input can be read as the call sequence it stands for.
void TraceCall(const char* call, std::initializer_list<long long> arguments, long long result);

struct KnownBitmap {
  HBITMAP handle = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  HDC selectedIn = 0;
};

struct KnownContext {
  HDC handle = 0;
  bool window = false;
  HWND hwnd = 0;         // window contexts: the window, stale once it is gone
  HBITMAP selected = 0;  // memory contexts: 0 while the stock bitmap is selected
};

// The pixels a context reaches: one of our bitmaps, the shared stock bitmap, a window, or
// nothing for a bad handle or a context whose window is gone.
struct SurfaceRef {
  enum class Kind { None, Bitmap, Stock, Window } kind = Kind::None;
  HBITMAP bitmap = 0;
  MemoryWindow* window = nullptr;
  int width = 0;
  int height = 0;
};

// A rectangle in a surface's coordinates, right and bottom exclusive, in 64 bits so that no
// position a call may take wraps.
struct Area {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  Area Intersect(const Area& other) const;
};

// Every pixel of every bitmap and window the model knows, taken before a call.
struct Snapshot {
  struct Entry {
    HBITMAP bitmap = 0;
    MemoryWindow* window = nullptr;
    int width = 0;
    std::vector<std::uint32_t> pixels;
  };
  std::vector<Entry> entries;
};

class DrawingModel {
 public:
  DrawingModel();
  DrawingModel(const DrawingModel&) = delete;
  DrawingModel& operator=(const DrawingModel&) = delete;

  // Frees everything the sequence left alive and checks the count is back where it started.
  void Teardown();

  void AddWindow(int width, int height, int left, int top);
  void DestroyWindow(std::size_t index);
  MemoryWindow* FindWindow(HWND hwnd) const;
  std::size_t WindowCount() const { return mWindows.size(); }

  // Handles for a call: mostly live ones of the wanted kind, sometimes 0, stale, stock, of
  // another kind, or random.
  HDC PickContext(FuzzChoices& choices) const;
  HBITMAP PickBitmap(FuzzChoices& choices) const;
  HWND PickWindow(FuzzChoices& choices) const;

  KnownContext* FindContext(HDC hdc);
  KnownBitmap* FindBitmap(HBITMAP bitmap);
  SurfaceRef SurfaceOf(HDC hdc);
  SurfaceRef SurfaceOfBitmap(HBITMAP bitmap);

  // Records what a call made or freed, after checking the layer's answer is possible.
  void NoteContextCreated(HDC hdc, bool window, HWND hwnd);
  void NoteBitmapCreated(HBITMAP bitmap, const char* call);
  void NoteDeleteDC(HDC hdc, BOOL result);
  void NoteReleaseDC(HDC hdc, BOOL result);
  void NoteDeleteObject(HBITMAP bitmap, BOOL result);
  void NoteSelectObject(HDC hdc, HGDIOBJ object, HGDIOBJ result);

  Snapshot Take() const;
  // Checks that, since before, only the pixels of target inside allowed changed.
  void ExpectChangedOnlyIn(const Snapshot& before, const SurfaceRef& target, const Area& allowed,
                           const char* call) const;
  // The live-object count and the windows' write pairing.
  void CheckInvariants(const char* call) const;

 private:
  void NoteStale(std::uint32_t handle);
  std::uint32_t PickStale(FuzzChoices& choices) const;

  int mBaseLiveCount = 0;
  int mCreated = 0;
  int mFreed = 0;
  HBITMAP mStock = 0;  // the one-pixel bitmap every fresh context holds
  std::vector<KnownContext> mContexts;
  std::vector<KnownBitmap> mBitmaps;
  std::vector<std::unique_ptr<MemoryWindow>> mWindows;
  std::vector<std::uint32_t> mStale;
};
