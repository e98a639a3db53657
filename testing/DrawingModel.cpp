/*
 * Keeps a second account of the layer's contexts, bitmaps, windows and pixels, and throws as soon
 * as the two disagree. A call's handles come from the Pick methods; its result goes to the
 * matching Note method, which tests the answer against the records before changing them. Expected
 * pixels are stored apart from the layer's: Actual reads the layer, SetExpected and Adopt write
 * the model, and CheckPixels compares the two. Snapshots add a check of where a call wrote. The
 * live count must equal base plus created minus freed, so a made or freed object has to be noted
 * before CheckInvariants runs.
 */
#include "testing/DrawingModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "testing/DrawingLayerState.h"

namespace {

// Beyond this the oldest go first: noting a 33rd stale handle drops the first.
constexpr std::size_t kStaleKept = 32;

// The result points into the vector, so it holds only until an entry is added or erased. Handle 0
// matches nothing, which lets callers pass a context's selected field without asking first whether
// it is 0.
template <class Known>
Known* FindIn(std::vector<Known>& known, std::uint32_t handle) {
  if (handle == 0) return nullptr;
  auto it = std::find_if(known.begin(), known.end(),
                         [handle](const Known& entry) { return entry.handle == handle; });
  return it != known.end() ? &*it : nullptr;
}

// One of items, which is not empty.
template <class T>
const T& PickOne(CallChoices& choices, const std::vector<T>& items) {
  return items[static_cast<std::size_t>(choices.Below(static_cast<int>(items.size())))];
}

// Destroys the entry, so pointers from FindIn into the same vector must not be used afterwards.
template <class Known>
void EraseFrom(std::vector<Known>& known, std::uint32_t handle) {
  std::erase_if(known, [handle](const Known& entry) { return entry.handle == handle; });
}

// Rows follow each other without gaps, so pixel (x, y) is word y * width + x. The cast comes
// before the product so that it is formed in size_t, not in int.
std::vector<std::uint32_t> ReadAll(HBITMAP bitmap, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  // Read in place: a read through the layer's calls would end every loan the model checks.
  if (PeekBitmapPixels(bitmap, pixels.data(), width) == 0) {
    FailInvariant("a live bitmap could not be read");
  }
  return pixels;
}

}  // namespace

void FailInvariant(const std::string& what) { throw InvariantBroken(what); }

void TraceCall(const char* call, std::initializer_list<long long> arguments, long long result) {
  // Read once, at the first traced call; changing the variable later in the run has no effect.
  static const bool tracing = std::getenv("FUZZ_DRAWING_TRACE") != nullptr;
  if (!tracing) return;
  std::string line = std::string(call) + "(";
  const char* separator = "";
  for (long long argument : arguments) {
    line += separator + std::to_string(argument);
    separator = ", ";
  }
  std::fprintf(stderr, "%s) = %lld\n", line.c_str(), result);
}

// Areas that do not meet give a right at or below the left, or a bottom at or below the top, and
// Contains is then false everywhere: columns 0 to 4 and 6 to 9 give left 6, right 4.
Area Area::Intersect(const Area& other) const {
  return Area{std::max(left, other.left), std::max(top, other.top),
              std::min(right, other.right), std::min(bottom, other.bottom)};
}

// The live count is taken before the body makes anything, so objects from before the model belong
// to the base and are not expected to go away.
DrawingModel::DrawingModel() : mBaseLiveCount(GetLiveObjectCount()) {
  // The stock bitmap's handle is what a fresh context gives up when a bitmap is selected; an
  // input can name it too, so the model has to know it from the start.
  const HDC probe = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  mStock = SelectObject(probe, bitmap);
  // The probe bitmap has to leave the context before it is deleted, since a selected bitmap cannot
  // be; putting the stock bitmap back does that.
  SelectObject(probe, mStock);
  DeleteObject(bitmap);
  DeleteDC(probe);
  if (mStock == 0 || GetLiveObjectCount() != mBaseLiveCount) {
    FailInvariant("the stock bitmap could not be found");
  }
  // Whatever earlier sequences left in it, it holds that now.
  mStockExpected = Actual(SurfaceRef{SurfaceRef::Kind::Stock, 0, nullptr, 1, 1}).words.at(0);
}

// Both vectors grow together: entry i of mWindowExpected belongs to mWindows[i]. The windows are
// held by pointer, so their addresses in a SurfaceRef or Snapshot stay good when the vector moves
// its elements.
void DrawingModel::AddWindow(int width, int height, int left, int top, int buffers) {
  mWindows.push_back(std::make_unique<MemoryWindow>(width, height, left, top, buffers));
  mWindowExpected.push_back(mWindows.back()->Pixels());
}

void DrawingModel::DestroyWindow(std::size_t index) {
  if (index >= mWindows.size()) return;
  // The handle is read before the erase destroys the window. Contexts on that window stay recorded
  // and still count as live; SurfaceOf gives them Kind::None from now on.
  NoteStale(mWindows[index]->hwnd());
  mWindows.erase(mWindows.begin() + static_cast<std::ptrdiff_t>(index));
  mWindowExpected.erase(mWindowExpected.begin() + static_cast<std::ptrdiff_t>(index));
}

MemoryWindow* DrawingModel::FindWindow(HWND hwnd) const {
  if (hwnd == 0) return nullptr;
  for (const auto& window : mWindows) {
    if (window->hwnd() == hwnd) return window.get();
  }
  return nullptr;
}

// Chance is asked only while a live context exists; with none, the switch decides at once. The
// picks of another kind have fallbacks of their own, so PickBitmap may even come back with a live
// context's handle.
HDC DrawingModel::PickContext(CallChoices& choices) const {
  if (!mContexts.empty() && choices.Chance(75)) return PickOne(choices, mContexts).handle;
  switch (choices.Below(5)) {
    case 0:
      return 0;
    case 1:
      return PickStale(choices);
    case 2:
      return PickBitmap(choices);
    case 3:
      return PickWindow(choices);
    default:
      return choices.Raw();
  }
}

HBITMAP DrawingModel::PickBitmap(CallChoices& choices) const {
  if (!mBitmaps.empty() && choices.Chance(75)) return PickOne(choices, mBitmaps).handle;
  switch (choices.Below(5)) {
    case 0:
      return 0;
    case 1:
      return PickStale(choices);
    case 2:
      return mStock;
    case 3:
      return mContexts.empty() ? 0 : mContexts.front().handle;
    default:
      return choices.Raw();
  }
}

HWND DrawingModel::PickWindow(CallChoices& choices) const {
  if (!mWindows.empty() && choices.Chance(80)) return PickOne(choices, mWindows)->hwnd();
  switch (choices.Below(3)) {
    case 0:
      return 0;
    case 1:
      return PickStale(choices);
    default:
      return choices.Raw();
  }
}

std::uint32_t DrawingModel::PickStale(CallChoices& choices) const {
  return mStale.empty() ? 0 : PickOne(choices, mStale);
}

KnownContext* DrawingModel::FindContext(HDC hdc) { return FindIn(mContexts, hdc); }

// A context whose window is gone is left out, and one holding the stock bitmap counts as 1 x 1.
std::vector<HDC> DrawingModel::ContextsOfSize(int width, int height) {
  std::vector<HDC> found;
  for (const KnownContext& context : mContexts) {
    const SurfaceRef surface = SurfaceOf(context.handle);
    if (surface.kind != SurfaceRef::Kind::None && surface.width == width &&
        surface.height == height) {
      found.push_back(context.handle);
    }
  }
  return found;
}

std::vector<HDC> DrawingModel::BitmapContexts() const {
  std::vector<HDC> found;
  for (const KnownContext& context : mContexts) {
    if (!context.window && context.selected != 0) found.push_back(context.handle);
  }
  return found;
}

KnownBitmap* DrawingModel::FindBitmap(HBITMAP bitmap) { return FindIn(mBitmaps, bitmap); }

// The stock bitmap is not in mBitmaps, so it is tested apart. Any other unknown handle, 0
// included, leaves Kind::None with size 0 x 0.
SurfaceRef DrawingModel::SurfaceOfBitmap(HBITMAP bitmap) {
  SurfaceRef surface;
  if (const KnownBitmap* known = FindBitmap(bitmap)) {
    surface.kind = SurfaceRef::Kind::Bitmap;
    surface.bitmap = bitmap;
    surface.width = known->width;
    surface.height = known->height;
  } else if (bitmap != 0 && bitmap == mStock) {
    surface.kind = SurfaceRef::Kind::Stock;
    surface.width = surface.height = 1;
  }
  return surface;
}

// Describes the surface as it is now. The result may carry a plain window pointer, so it must not
// be used after that window is destroyed, and a later selection makes it out of date.
SurfaceRef DrawingModel::SurfaceOf(HDC hdc) {
  SurfaceRef surface;
  const KnownContext* context = FindContext(hdc);
  if (context == nullptr) return surface;
  if (context->window) {
    if (MemoryWindow* window = FindWindow(context->hwnd)) {
      surface.kind = SurfaceRef::Kind::Window;
      surface.window = window;
      surface.width = window->Width();
      surface.height = window->Height();
    }
    return surface;
  }
  if (context->selected != 0) return SurfaceOfBitmap(context->selected);
  // A memory context with selected 0 holds the stock bitmap; it is not without a surface.
  surface.kind = SurfaceRef::Kind::Stock;
  surface.width = surface.height = 1;
  return surface;
}

// Nothing removes a handle from this list when a new object gets the same value, so a stale pick
// can name a live object.
void DrawingModel::NoteStale(std::uint32_t handle) {
  mStale.push_back(handle);
  if (mStale.size() > kStaleKept) mStale.erase(mStale.begin());
}

void DrawingModel::NoteContextCreated(HDC hdc, bool window, HWND hwnd) {
  // A result of 0 made nothing, so neither the records nor the created count may change.
  if (hdc == 0) return;
  if (FindContext(hdc) != nullptr || FindBitmap(hdc) != nullptr) {
    FailInvariant("a new context got the handle of a live object");
  }
  ++mCreated;
  mContexts.push_back(KnownContext{hdc, window, hwnd, 0, ContextColours{}});
}

void DrawingModel::NoteBitmapCreated(HBITMAP bitmap, const char* call) {
  if (bitmap == 0) return;
  if (FindContext(bitmap) != nullptr || FindBitmap(bitmap) != nullptr || bitmap == mStock) {
    FailInvariant(std::string(call) + " gave the handle of a live object");
  }
  // Size and depth are read back from the layer, so the records describe the bitmap that was made,
  // not the one that was asked for.
  BITMAP record{};
  if (GetObjectA(bitmap, sizeof record, &record) != sizeof record) {
    FailInvariant(std::string(call) + " gave a handle GetObjectA does not know");
  }
  // The fuzzer asks only for cheap sizes or for ones no machine holds.
  if (record.bmWidth <= 0 || record.bmHeight <= 0 ||
      std::int64_t{record.bmWidth} * record.bmHeight > kCheapPixels) {
    FailInvariant(std::string(call) + " made a bitmap of a size it should have refused");
  }
  // The size test has to come before this point, because ReadAll allocates width * height words.
  ++mCreated;
  mBitmaps.push_back(KnownBitmap{bitmap, record.bmWidth, record.bmHeight, record.bmBitsPixel, 0,
                                 ReadAll(bitmap, record.bmWidth, record.bmHeight)});
  // A monochrome bitmap starts white; colour contents are the layer's to choose.
  if (record.bmBitsPixel == 1) {
    std::fill(mBitmaps.back().expected.begin(), mBitmaps.back().expected.end(), kWhite32);
  }
}

void DrawingModel::NoteDeleteDC(HDC hdc, BOOL result) {
  KnownContext* context = FindContext(hdc);
  const bool mayDelete = context != nullptr && !context->window;
  // The answer must fit both ways: refusing a live memory context fails just as deleting a window
  // context or an unknown handle does.
  if ((result != 0) != mayDelete) FailInvariant("DeleteDC's answer does not fit the context");
  if (result == 0) return;
  // The bitmap is let go first, because EraseFrom ends the entry context points to. Without this
  // step the model would expect every later DeleteObject on that bitmap to be refused.
  if (KnownBitmap* selected = FindBitmap(context->selected)) selected->selectedIn = 0;
  EraseFrom(mContexts, hdc);
  NoteStale(hdc);
  ++mFreed;
}

void DrawingModel::NoteReleaseDC(HDC hdc, BOOL result) {
  // Only a success is judged here; a refusal leaves the records as they are.
  if (result == 0) return;
  const KnownContext* context = FindContext(hdc);
  if (context == nullptr || !context->window) FailInvariant("ReleaseDC freed a non-window context");
  EraseFrom(mContexts, hdc);
  NoteStale(hdc);
  ++mFreed;
}

void DrawingModel::NoteDeleteObject(HBITMAP bitmap, BOOL result) {
  const KnownBitmap* known = FindBitmap(bitmap);
  // A bitmap selected in a context must be refused, and so must the stock bitmap, which FindBitmap
  // does not know.
  const bool mayDelete = known != nullptr && known->selectedIn == 0;
  if ((result != 0) != mayDelete) FailInvariant("DeleteObject's answer does not fit the bitmap");
  if (result == 0) return;
  EraseFrom(mBitmaps, bitmap);
  NoteStale(bitmap);
  ++mFreed;
}

void DrawingModel::NoteSelectObject(HDC hdc, HGDIOBJ object, HGDIOBJ result) {
  // A refused selection changes nothing in the model.
  if (result == 0) return;
  KnownContext* context = FindContext(hdc);
  KnownBitmap* incoming = FindBitmap(object);
  const bool stockIncoming = incoming == nullptr && object != 0;
  if (context == nullptr || context->window) FailInvariant("SelectObject on a bad context worked");
  if (stockIncoming && object != mStock) {
    FailInvariant("SelectObject selected something that is not a bitmap");
  }
  // Selecting a bitmap again into the context that already holds it is allowed; only another
  // holder is an error.
  if (incoming != nullptr && incoming->selectedIn != 0 && incoming->selectedIn != hdc) {
    FailInvariant("SelectObject selected a bitmap held by another context");
  }
  // The displaced bitmap: ours, or the stock one, whose handle this is then.
  const HBITMAP displaced = context->selected;
  if (displaced != 0 && result != displaced) FailInvariant("SelectObject returned a wrong bitmap");
  if (displaced == 0 && result != mStock) FailInvariant("the stock bitmap changed its handle");
  // Clearing comes before setting: when a context's own bitmap is selected again, previous and
  // incoming are the same entry, and the other order would leave a held bitmap marked as free.
  if (KnownBitmap* previous = FindBitmap(displaced)) previous->selectedIn = 0;
  if (incoming != nullptr) incoming->selectedIn = hdc;
  context->selected = incoming != nullptr ? object : 0;
}

Snapshot DrawingModel::Take() const {
  Snapshot snapshot;
  // Lets ExpectChangedOnlyIn see whether a window called back since the snapshot.
  snapshot.callbacks = mCallbacks;
  for (const KnownBitmap& bitmap : mBitmaps) {
    snapshot.entries.push_back(
        {bitmap.handle, nullptr, bitmap.width, ReadAll(bitmap.handle, bitmap.width, bitmap.height)});
  }
  for (const auto& window : mWindows) {
    snapshot.entries.push_back({0, window.get(), window->Width(), window->Pixels()});
  }
  return snapshot;
}

void DrawingModel::ExpectChangedOnlyIn(const Snapshot& before, const SurfaceRef& target,
                                       const Area& allowed, const char* call) const {
  // Returning here also keeps the window pointers in the entries from being followed after a
  // callback.
  if (before.callbacks != mCallbacks) return;
  for (const Snapshot::Entry& entry : before.entries) {
    std::vector<std::uint32_t> now;
    if (entry.window != nullptr) {
      now = entry.window->Pixels();
    } else {
      auto known = std::find_if(mBitmaps.begin(), mBitmaps.end(),
                                [&](const KnownBitmap& b) { return b.handle == entry.bitmap; });
      if (known == mBitmaps.end()) continue;  // freed by the call
      now = ReadAll(known->handle, known->width, known->height);
    }
    // A target of Kind::Stock or Kind::None matches no entry, so any change to a bitmap or window
    // is then an error.
    const bool isTarget = entry.window != nullptr
                              ? target.kind == SurfaceRef::Kind::Window && target.window == entry.window
                              : target.kind == SurfaceRef::Kind::Bitmap && target.bitmap == entry.bitmap;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == entry.pixels[i]) continue;
      // Turns the word index back into a position: with width 5, index 13 is x 3, y 2. Both
      // readings are walked by one index, so a surface must keep its size in between.
      const std::int64_t x = static_cast<std::int64_t>(i) % entry.width;
      const std::int64_t y = static_cast<std::int64_t>(i) / entry.width;
      if (isTarget && allowed.Contains(x, y)) continue;
      FailInvariant(std::string(call) + " changed pixel (" + std::to_string(x) + ", " +
                    std::to_string(y) + ") of " + (isTarget ? "its target" : "another surface") +
                    " outside the clipped rectangle");
    }
  }
}

void DrawingModel::CheckInvariants(const char* call) const {
  // With a base of 3, five objects created and two freed, 6 must be alive.
  const int expected = mBaseLiveCount + mCreated - mFreed;
  const int live = GetLiveObjectCount();
  if (live != expected) {
    FailInvariant(std::string("after ") + call + " the live-object count is " +
                  std::to_string(live) + ", created minus freed gives " + std::to_string(expected));
  }
  for (const auto& window : mWindows) {
    // Equal counts mean that no write is still under way, so this must not run in the middle of a
    // window write.
    if (window->BeginWriteCount() != window->WriteCount()) {
      FailInvariant(std::string(call) + " left a window write open");
    }
  }
}

void DrawingModel::Teardown() {
  // Loops over a copy, because the Note methods erase from mContexts itself.
  for (const KnownContext& context : std::vector<KnownContext>(mContexts)) {
    const BOOL result = context.window ? ReleaseDC(0, context.handle) : DeleteDC(context.handle);
    if (result == 0) FailInvariant("a live context could not be freed");
    if (context.window) {
      NoteReleaseDC(context.handle, result);
    } else {
      NoteDeleteDC(context.handle, result);
    }
  }
  // Bitmaps come after the contexts: NoteDeleteDC has by then cleared selectedIn, so each deletion
  // is expected to succeed.
  for (const KnownBitmap& bitmap : std::vector<KnownBitmap>(mBitmaps)) {
    NoteDeleteObject(bitmap.handle, DeleteObject(bitmap.handle));
  }
  mWindows.clear();
  CheckInvariants("the clean-up");
  // CheckInvariants accepts any count that fits the records; this also demands that as many
  // objects were freed as were created.
  if (GetLiveObjectCount() != mBaseLiveCount) FailInvariant("objects outlived the clean-up");
}

Image DrawingModel::Actual(const SurfaceRef& surface) const {
  switch (surface.kind) {
    case SurfaceRef::Kind::None:
      return {};
    case SurfaceRef::Kind::Bitmap:
      return Image{surface.width, surface.height,
                   ReadAll(surface.bitmap, surface.width, surface.height)};
    case SurfaceRef::Kind::Window:
      return Image{surface.width, surface.height, surface.window->Pixels()};
    case SurfaceRef::Kind::Stock: {
      // Read through a context of its own, made and freed here: the count is back at once.
      const HDC probe = CreateCompatibleDC(0);
      // A fresh context holds the stock bitmap, so its only pixel is read without touching any
      // recorded context.
      const COLORREF colour = GetPixel(probe, 0, 0);
      DeleteDC(probe);
      return Image{1, 1, {Word(colour)}};
    }
  }
  return {};
}

// Points at the model's own words, good until a bitmap or window is added or removed. Null stands
// for a surface that is gone or absent, and for the stock bitmap, whose single word the callers
// handle themselves.
std::vector<std::uint32_t>* DrawingModel::ExpectedWords(const SurfaceRef& surface) {
  if (surface.kind == SurfaceRef::Kind::Bitmap) {
    KnownBitmap* known = FindBitmap(surface.bitmap);
    return known != nullptr ? &known->expected : nullptr;
  }
  if (surface.kind == SurfaceRef::Kind::Window) {
    for (std::size_t i = 0; i < mWindows.size(); ++i) {
      if (mWindows[i].get() == surface.window) return &mWindowExpected[i];
    }
  }
  return nullptr;
}

Image DrawingModel::Expected(const SurfaceRef& surface) const {
  if (surface.kind == SurfaceRef::Kind::Stock) return Image{1, 1, {mStockExpected}};
  // The cast only reaches the lookup; the words are copied into the result, so the model does not
  // change.
  auto* words = const_cast<DrawingModel*>(this)->ExpectedWords(surface);
  if (words == nullptr) return {};
  return Image{surface.width, surface.height, *words};
}

// Replaces all words at once, so image must cover the whole surface. For a surface the model no
// longer has, nothing happens.
void DrawingModel::SetExpected(const SurfaceRef& surface, const Image& image) {
  if (surface.kind == SurfaceRef::Kind::Stock) {
    mStockExpected = image.words.at(0);
  } else if (auto* words = ExpectedWords(surface)) {
    *words = image.words;
  }
}

void DrawingModel::SetExpectedWhereSettled(const SurfaceRef& surface, Image image) {
  const Image actual = Actual(surface);
  // The loop below indexes both images by i, so their sizes must agree first.
  if (actual.words.size() != image.words.size()) {
    FailInvariant("a surface changed its size during a call");
  }
  for (std::size_t i = 0; i < image.words.size(); ++i) {
    // Only unsettled words give way: expected {white, kUnsettled} over actual {black, red} becomes
    // {white, red}, and CheckPixels still reports the first pixel.
    if (image.words[i] == kUnsettled) image.words[i] = actual.words[i];
  }
  SetExpected(surface, image);
}

// Right after this CheckPixels finds no difference on the surface, so adopting gives up the check
// of what the last call wrote there.
void DrawingModel::Adopt(const SurfaceRef& surface) { SetExpected(surface, Actual(surface)); }

void DrawingModel::NoteWindowChanged(MemoryWindow* window) {
  Adopt(SurfaceRef{SurfaceRef::Kind::Window, 0, window, window->Width(), window->Height()});
}

// A bitmap the model does not know, or no surface at all, counts as 32 bits.
int DrawingModel::BitsPerPixelOf(const SurfaceRef& surface) const {
  if (surface.kind == SurfaceRef::Kind::Stock) return 1;
  if (surface.kind == SurfaceRef::Kind::Window) return 32;
  const KnownBitmap* known = const_cast<DrawingModel*>(this)->FindBitmap(surface.bitmap);
  return known != nullptr ? known->bitsPerPixel : 32;
}

// An unknown context gives the default colours, so callers need no test of their own.
ContextColours DrawingModel::ColoursOf(HDC hdc) const {
  const KnownContext* context = const_cast<DrawingModel*>(this)->FindContext(hdc);
  return context != nullptr ? context->colours : ContextColours{};
}

void DrawingModel::NoteColour(HDC hdc, bool background, COLORREF colour, COLORREF result) {
  KnownContext* context = FindContext(hdc);
  // True only when a colour came back for a context the model does not know. CLR_INVALID for a
  // live context passes here and meets the comparison with the recorded colour below.
  if ((result == CLR_INVALID) != (context == nullptr) && result != CLR_INVALID) {
    FailInvariant("a colour was set on a context that is not there");
  }
  if (context == nullptr) return;
  COLORREF& field = background ? context->colours.bk : context->colours.text;
  // These calls return the colour that was set before, so the comparison must come before the new
  // colour is stored.
  if (result != field) FailInvariant("a colour call returned a colour the context did not have");
  field = colour;
}

void DrawingModel::CheckPixels(const char* call) {
  // The bounds come from what the layer holds, and the first differing pixel, row by row, is the
  // one reported.
  const auto compare = [call](const Image& expected, const Image& actual, const char* what) {
    for (int y = 0; y < actual.height; ++y) {
      for (int x = 0; x < actual.width; ++x) {
        if (expected.At(x, y) == actual.At(x, y)) continue;
        FailInvariant(std::string("after ") + call + " pixel (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") of " + what + " holds " +
                      std::to_string(actual.At(x, y)) + " where the model has " +
                      std::to_string(expected.At(x, y)));
      }
    }
  };
  for (const KnownBitmap& bitmap : mBitmaps) {
    const SurfaceRef ref = SurfaceOfBitmap(bitmap.handle);
    compare(Expected(ref), Actual(ref), "a bitmap");
  }
  for (const auto& window : mWindows) {
    const SurfaceRef ref{SurfaceRef::Kind::Window, 0, window.get(), window->Width(),
                         window->Height()};
    compare(Expected(ref), Actual(ref), "a window");
  }
  // Every memory context with selected 0 shares this one pixel, so a drawing call through any of
  // them can change it.
  const SurfaceRef stock{SurfaceRef::Kind::Stock, 0, nullptr, 1, 1};
  compare(Expected(stock), Actual(stock), "the stock bitmap");
}
