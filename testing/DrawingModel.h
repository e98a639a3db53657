#pragma once
// What is known about the drawing layer while a call sequence runs: every context, bitmap and
// window it made, which bitmap each context holds and its colours, the handles that have gone
// stale, how many objects should be alive, and every pixel every surface should hold. The
// layer is checked against that after every call; the first disagreement throws
// InvariantBroken (the fuzzer then aborts, so libFuzzer keeps the input).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmap/modApiFunc.h"
#include "testing/CallChoices.h"
#include "testing/MemoryWindow.h"
#include "testing/PixelImage.h"
#include "testing/TransferReference.h"

struct InvariantBroken : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void FailInvariant(const std::string& what);

// With FUZZ_DRAWING_TRACE set, prints each call as it is made, arguments and result, so a
// failing input can be read as the call sequence it stands for.
void TraceCall(const char* call, std::initializer_list<long long> arguments, long long result);

// Stands for a pixel whose outcome the model leaves to the layer; no stored pixel is ever this
// (the layer's colour words all have their top byte set).
constexpr std::uint32_t kUnsettled = 0x00badbadu;

struct KnownBitmap {
  HBITMAP handle = 0;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  HDC selectedIn = 0;
  std::vector<std::uint32_t> expected;  // as ReadBitmapPixels gives them
};

struct KnownContext {
  HDC handle = 0;
  bool window = false;
  HWND hwnd = 0;         // window contexts: the window, stale once it is gone
  HBITMAP selected = 0;  // memory contexts: 0 while the stock bitmap is selected
  ContextColours colours;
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
  int callbacks = 0;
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

  void AddWindow(int width, int height, int left, int top, int buffers = 1);
  void DestroyWindow(std::size_t index);
  MemoryWindow* FindWindow(HWND hwnd) const;
  std::size_t WindowCount() const { return mWindows.size(); }
  MemoryWindow* WindowAt(std::size_t index) const {
    return index < mWindows.size() ? mWindows[index].get() : nullptr;
  }
  // A window called back into the layer: what changed during the call is then more than the
  // call's own doing, and only the pixel model judges it.
  void NoteCallback() { ++mCallbacks; }
  int Callbacks() const { return mCallbacks; }

  // Handles for a call: mostly live ones of the wanted kind, sometimes 0, stale, stock, of
  // another kind, or random.
  HDC PickContext(CallChoices& choices) const;
  HBITMAP PickBitmap(CallChoices& choices) const;
  HWND PickWindow(CallChoices& choices) const;

  KnownContext* FindContext(HDC hdc);
  // Live contexts whose surface is width x height.
  std::vector<HDC> ContextsOfSize(int width, int height);
  // Live memory contexts holding one of the sequence's bitmaps.
  std::vector<HDC> BitmapContexts() const;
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

  // The pixels a surface should hold now, as ReadBitmapPixels gives them (monochrome as black
  // and white); empty for no surface.
  Image Expected(const SurfaceRef& surface) const;
  void SetExpected(const SurfaceRef& surface, const Image& image);
  // The same, except that pixels holding kUnsettled take what the layer holds.
  void SetExpectedWhereSettled(const SurfaceRef& surface, Image image);
  // Takes what the layer holds as what the surface should hold: for contents the layer leaves
  // unspecified, and after the bitmap helpers, whose writes are checked for where they land.
  void Adopt(const SurfaceRef& surface);
  int BitsPerPixelOf(const SurfaceRef& surface) const;
  ContextColours ColoursOf(HDC hdc) const;
  // After SetBkColor (background) or SetTextColor returned result.
  void NoteColour(HDC hdc, bool background, COLORREF colour, COLORREF result);
  // Every pixel of every surface against what it should hold.
  void CheckPixels(const char* call);
  // A window's pixels changed behind the layer's back: the model takes them as they are now.
  void NoteWindowChanged(MemoryWindow* window);

 private:
  void NoteStale(std::uint32_t handle);
  std::uint32_t PickStale(CallChoices& choices) const;

  int mBaseLiveCount = 0;
  int mCallbacks = 0;
  int mCreated = 0;
  int mFreed = 0;
  HBITMAP mStock = 0;  // the one-pixel bitmap every fresh context holds
  std::vector<KnownContext> mContexts;
  std::vector<KnownBitmap> mBitmaps;
  Image Actual(const SurfaceRef& surface) const;
  std::vector<std::uint32_t>* ExpectedWords(const SurfaceRef& surface);

  std::vector<std::unique_ptr<MemoryWindow>> mWindows;
  std::vector<std::vector<std::uint32_t>> mWindowExpected;  // one a window, in its order
  std::uint32_t mStockExpected = kBlack;
  std::vector<std::uint32_t> mStale;
};
