// Full-surface copies that copy only where two surfaces may differ: random sequences of every
// kind of call give exactly the pixels that copying every surface whole gives, a window is told
// of every pixel a write changed, and the program's frame pattern copies only the stars. Set
// STARWARP_TRACKING_SEED to rerun one iteration alone, printing its calls.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "DrawingTestSupport.h"
#include "testing/CallChoices.h"
#include "testing/DrawingLayerState.h"
#include "testing/MemoryWindow.h"

namespace {

// Size of a surface in pixels. Step aims its blocks at coordinates up to 8, so they reach the
// edges of these small shapes often.
struct Shape {
  int width;
  int height;
};
// The windows' shape most of all, so full copies between surfaces are frequent; one of the same
// pixel count in another shape, so pooled storage changes shape.
constexpr Shape kShapes[] = {{8, 6}, {8, 6}, {6, 8}, {5, 5}};
// SRCCOPY is listed twice, so a draw from 0 to 4 gives a plain copy two times in five and each
// other operation once in five.
constexpr DWORD kRops[] = {SRCCOPY, SRCCOPY, SRCAND, SRCPAINT, NOTSRCCOPY};
// Create does nothing once this many bitmaps live, which bounds the cost of Digest, as it reads
// every surface after every step.
constexpr std::size_t kMaxBitmaps = 8;
constexpr int kStepsPerIteration = 80;

// Choice bytes enough for any iteration: a step draws at most a few hundred.
constexpr std::size_t kChoiceBytes = 32768;

// Half the words drawn are plain black or white, so equal pixels on different surfaces are common.
// The other half take a second draw for the colour. The top byte is set in the random case.
std::uint32_t RandomWord(CallChoices& draw) {
  switch (draw.Between(0, 3)) {
    case 0:
      return kBlack;
    case 1:
      return kWhite32;
    default:
      return 0xff000000u | static_cast<std::uint32_t>(draw.Between(0, 0xffffff));
  }
}

// A drawing context with the size of what is selected into it, so Step can treat windows and
// bitmaps alike.
struct Target {
  HDC dc;
  int width;
  int height;
};

// Every surface of one run: three windows with a context each, and bitmaps in contexts of
// their own. What it does depends only on the random draws, never on pixels, so two runs from
// one seed make the same calls.
class World {
 public:
  // mWindowDcs is filled in the order of mWindows, and At, Frame and the destructor rely on the
  // two sharing an index. The first two windows have the shape listed twice in kShapes, the third
  // the 5 by 5 one.
  World() {
    // One of each: a single buffer, two swapped, three swapped.
    mWindows.push_back(std::make_unique<MemoryWindow>(8, 6));
    mWindows.push_back(std::make_unique<MemoryWindow>(8, 6, 0, 0, 2));
    mWindows.push_back(std::make_unique<MemoryWindow>(5, 5, 0, 0, 3));
    for (const auto& window : mWindows) mWindowDcs.push_back(GetWindowDC(window->hwnd()));
  }
  // Free erases the entry it is given, so index 0 names the next bitmap until none is left. The
  // window contexts are released here in the body, while the windows, destroyed later as members,
  // still exist.
  ~World() {
    while (!mBitmaps.empty()) Free(0);
    for (std::size_t i = 0; i < mWindows.size(); ++i) ReleaseDC(mWindows[i]->hwnd(), mWindowDcs[i]);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Makes one randomly chosen call, or one whole frame, and logs it. Some draws do nothing, such
  // as a free with no bitmaps.
  void Step(CallChoices& draw, std::ostream& log);
  // All pixels of every surface, in one value.
  std::uint64_t Digest() const;
  // Returns copies, so the result still holds the old pixels after the next step has drawn.
  std::vector<std::vector<std::uint32_t>> WindowPixels() const {
    std::vector<std::vector<std::uint32_t>> all;
    for (const auto& window : mWindows) all.push_back(window->Pixels());
    return all;
  }
  const std::vector<std::unique_ptr<MemoryWindow>>& Windows() const { return mWindows; }

 private:
  // A bitmap stays selected into its own context for its whole life here. What it displaced is
  // kept so that Free can put it back before deleting.
  struct Bitmap {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ displaced;
    int width;
    int height;
    int bitsPerPixel;
  };
  std::size_t Count() const { return mWindows.size() + mBitmaps.size(); }
  // Windows come first in the numbering, then bitmaps in order of creation. With three windows,
  // index 4 is mBitmaps[1]. The index must be below Count().
  Target At(std::size_t i) const {
    if (i < mWindows.size()) return {mWindowDcs[i], mWindows[i]->Width(), mWindows[i]->Height()};
    const Bitmap& b = mBitmaps[i - mWindows.size()];
    return {b.dc, b.width, b.height};
  }
  // The windows live as long as the World, so there is a surface to pick even with no bitmaps. Two
  // calls may pick the same surface, which makes a copy onto itself.
  Target Any(CallChoices& draw) const {
    return At(static_cast<std::size_t>(draw.Between(0, Count() - 1)));
  }
  void Create(CallChoices& draw, std::ostream& log);
  void Free(std::size_t index);
  void Frame(CallChoices& draw, std::ostream& log);

  std::vector<std::unique_ptr<MemoryWindow>> mWindows;
  std::vector<HDC> mWindowDcs;
  std::vector<Bitmap> mBitmaps;
};

void World::Create(CallChoices& draw, std::ostream& log) {
  // Returns before drawing any choices. Both runs hold the same number of bitmaps at the same
  // step, so they still consume the same bytes.
  if (mBitmaps.size() >= kMaxBitmaps) return;
  const Shape shape = kShapes[draw.Between(0, 3)];
  // The depth is drawn even when the compatible branch below ignores it, so it is only a request.
  const int bitsPerPixel = std::vector<int>{32, 32, 24, 1}[draw.Between(0, 3)];
  const HDC dc = CreateCompatibleDC(0);
  // Compatible with a window: the frame and background surfaces are made this way.
  const HBITMAP bitmap =
      draw.Between(0, 1) == 0
          ? CreateCompatibleBitmap(mWindowDcs[0], shape.width, shape.height)
          : CreateBitmap(shape.width, shape.height, 1, bitsPerPixel, nullptr);
  // The depth is asked of the bitmap rather than taken from the draw, since a window-compatible
  // bitmap takes its depth from the window's context. Frame relies on this value to pass over
  // monochrome bitmaps.
  BITMAP record{};
  GetObjectA(bitmap, sizeof record, &record);
  // The selection happens inside this initializer: SelectObject puts the new bitmap into its
  // context and returns the object that must go back in Free.
  mBitmaps.push_back({dc, bitmap, SelectObject(dc, bitmap), shape.width, shape.height,
                      record.bmBitsPixel});
  log << "create " << shape.width << "x" << shape.height << " " << record.bmBitsPixel << "bpp\n";
}

void World::Free(std::size_t index) {
  // Taken by value, so the handles do not depend on the vector entry that is erased at the end.
  const Bitmap b = mBitmaps[index];
  // GDI does not delete a bitmap that is still selected into a context, so the displaced object
  // goes back first.
  SelectObject(b.dc, b.displaced);
  DeleteObject(b.bitmap);
  DeleteDC(b.dc);
  mBitmaps.erase(mBitmaps.begin() + static_cast<std::ptrdiff_t>(index));
}

// As the program draws a frame: a fresh frame from the background, small blocks onto it
// (read back through the frame, as a transparent copy does), the frame onto the window, freed.
void World::Frame(CallChoices& draw, std::ostream& log) {
  // Only the two 8 by 6 windows take part, one with a single buffer and one with two.
  const std::size_t windowIndex = static_cast<std::size_t>(draw.Between(0, 1));
  MemoryWindow& window = *mWindows[windowIndex];
  const HDC windowDc = mWindowDcs[windowIndex];
  // The background is the oldest bitmap with the window's size that is not monochrome. Without one
  // the step ends after a single draw, leaving the window as it was.
  auto back = std::find_if(mBitmaps.begin(), mBitmaps.end(), [&](const Bitmap& b) {
    return b.width == window.Width() && b.height == window.Height() && b.bitsPerPixel != 1;
  });
  if (back == mBitmaps.end()) return;
  const HDC frameDc = CreateCompatibleDC(back->dc);
  const HBITMAP frame = CreateCompatibleBitmap(back->dc, window.Width(), window.Height());
  const HGDIOBJ displaced = SelectObject(frameDc, frame);
  BitBlt(frameDc, 0, 0, window.Width(), window.Height(), back->dc, 0, 0, SRCCOPY);
  // A 3 by 3 scratch surface shared by all stars of this frame. It is not cleared between stars,
  // so each AND builds on what the previous star left in it.
  const HDC work = CreateCompatibleDC(frameDc);
  const HBITMAP workBitmap = CreateCompatibleBitmap(frameDc, 3, 3);
  const HGDIOBJ workDisplaced = SelectObject(work, workBitmap);
  const int stars = draw.Between(0, 3);
  for (int star = 0; star < stars; ++star) {
    // Positions run from two pixels before the edge to just past it. At x = -2 one column of the
    // 3-wide block lands on the frame; at x = 8 on an 8-wide window none does.
    const int x = draw.Between(-2, window.Width());
    const int y = draw.Between(-2, window.Height());
    SetPixel(work, draw.Between(0, 2), draw.Between(0, 2), RGB(9, 9, 9));
    // The frame is read into the scratch surface and then written from it at the same place, so
    // each star makes the frame both source and destination.
    BitBlt(work, 0, 0, 3, 3, frameDc, x, y, SRCAND);
    BitBlt(frameDc, x, y, 3, 3, work, 0, 0, SRCCOPY);
    log << "  star at " << x << "," << y << "\n";
  }
  BitBlt(windowDc, 0, 0, window.Width(), window.Height(), frameDc, 0, 0, SRCCOPY);
  // Both contexts are unwound the same way: displaced object back, bitmap deleted, context
  // deleted. The frame's storage is thus given up right after it was copied to the window.
  SelectObject(work, workDisplaced);
  DeleteObject(workBitmap);
  DeleteDC(work);
  SelectObject(frameDc, displaced);
  DeleteObject(frame);
  DeleteDC(frameDc);
  log << "frame onto window " << windowIndex << " from its background\n";
}

// Of twelve equally likely draws, three are whole copies, two create a bitmap, and the rest are
// one each: free, block, stretch, single pixel, direct write, background colour and frame.
void World::Step(CallChoices& draw, std::ostream& log) {
  switch (draw.Between(0, 11)) {
    case 0:
    case 1:
      return Create(draw, log);
    case 2:
    {
      if (mBitmaps.empty()) return;
      const auto index = static_cast<std::size_t>(draw.Between(0, mBitmaps.size() - 1));
      log << "free " << mBitmaps[index].dc << "\n";
      return Free(index);
    }
    case 3:
    case 4:
    case 5: {
      // Whole-surface copies, some asking for more than the surfaces hold.
      const Target dest = Any(draw);
      const Target src = Any(draw);
      // A margin is drawn one time in three and may still be 0, so seven whole copies in nine ask
      // for exactly the destination's size.
      const int margin = draw.Between(0, 2) == 0 ? draw.Between(0, 2) : 0;
      // The margin shifts both origins alike, so pixels keep their place. With margin 2 on an 8 by
      // 6 destination the call asks for 12 by 10 from -2,-2 to -2,-2, and 0,0 still lands on 0,0.
      BitBlt(dest.dc, -margin, -margin, dest.width + 2 * margin, dest.height + 2 * margin, src.dc,
             -margin, -margin, SRCCOPY);
      log << "whole copy " << src.dc << " -> " << dest.dc << " margin " << margin << "\n";
      return;
    }
    case 6: {
      const Target dest = Any(draw);
      const Target src = Any(draw);
      const DWORD rop = kRops[draw.Between(0, 4)];
      // Both rectangles may hang over any edge or miss the surface entirely: x = -3 with width 2
      // touches no pixel.
      const int x = draw.Between(-3, 8), y = draw.Between(-3, 8);
      const int w = draw.Between(1, 9), h = draw.Between(1, 9);
      const int sx = draw.Between(-3, 8), sy = draw.Between(-3, 8);
      BitBlt(dest.dc, x, y, w, h, src.dc, sx, sy, rop);
      log << "blit " << src.dc << " -> " << dest.dc << " (" << x << "," << y << " " << w << "x"
          << h << ") from " << sx << "," << sy << " rop " << std::hex << rop << std::dec << "\n";
      return;
    }
    case 7: {
      const Target dest = Any(draw);
      const Target src = Any(draw);
      StretchBlt(dest.dc, draw.Between(-2, 4), draw.Between(-2, 4), draw.Between(1, 10),
                 draw.Between(1, 10), src.dc, draw.Between(-2, 4), draw.Between(-2, 4),
                 draw.Between(1, 10), draw.Between(1, 10), kRops[draw.Between(0, 4)]);
      log << "stretch " << src.dc << " -> " << dest.dc << "\n";
      return;
    }
    case 8: {
      const Target dest = Any(draw);
      // Coordinates -1 and 8 lie outside every surface here or on its border's far side, so calls
      // that hit nothing are included. The mask drops the top byte, as a COLORREF carries colour
      // in the low 24 bits.
      SetPixel(dest.dc, draw.Between(-1, 8), draw.Between(-1, 8),
               static_cast<COLORREF>(RandomWord(draw) & 0xffffffu));
      log << "set pixel on " << dest.dc << "\n";
      return;
    }
    case 9: {
      // The first draw chooses between bitmap and window; with no bitmaps the window branch is
      // taken either way.
      if (draw.Between(0, 1) == 0 && !mBitmaps.empty()) {
        const Bitmap& b = mBitmaps[static_cast<std::size_t>(draw.Between(0, mBitmaps.size() - 1))];
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(b.width) * b.height);
        for (std::uint32_t& pixel : pixels) pixel = RandomWord(draw);
        WriteBitmapPixels(b.bitmap, pixels.data(), b.width);
        log << "write pixels of " << b.dc << "\n";
        return;
      }
      MemoryWindow& window = *mWindows[static_cast<std::size_t>(draw.Between(0, 2))];
      const std::uint32_t word = RandomWord(draw);
      const int first = draw.Between(0, static_cast<int>(window.Pixels().size()) - 1);
      const int count = draw.Between(1, 12);
      // These pixels change without any drawing call, so whatever was known about the window's
      // content no longer holds.
      PixelWords& pixels = window.MutablePixels();
      // The end is clamped to the buffer. On a 48-pixel window, first = 45 and count = 12 would
      // reach 57, so only the last three pixels are filled. At least one always is, since first is
      // a valid index.
      std::fill(pixels.begin() + first,
                pixels.begin() + std::min<int>(first + count, static_cast<int>(pixels.size())),
                word);
      log << "window " << window.hwnd() << " written directly\n";
      return;
    }
    case 10:
      // The background colour matters to later copies: GDI uses it when converting between colour
      // and monochrome bitmaps.
      SetBkColor(Any(draw).dc, draw.Between(0, 1) == 0 ? 0u : RandomWord(draw) & 0xffffffu);
      log << "background colour\n";
      return;
    default:
      return Frame(draw, log);
  }
}

// Each word is XORed in before a multiplication that wraps at 64 bits, so the result depends on
// the order of pixels as well as their values. Windows come first, then bitmaps in order of
// creation, which is the same in both runs.
std::uint64_t World::Digest() const {
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&](std::uint32_t word) {
    hash = (hash ^ word) * 1099511628211ull;
  };
  for (const auto& window : mWindows) {
    for (std::uint32_t word : window->Pixels()) mix(word);
  }
  for (const Bitmap& b : mBitmaps) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(b.width) * b.height);
    ReadBitmapPixels(b.bitmap, pixels.data(), b.width);
    for (std::uint32_t word : pixels) mix(word);
  }
  return hash;
}

// Right and bottom are exclusive, as usual for a RECT: 10,10,14,14 holds x = 13 but not x = 14.
bool InsideAny(const std::vector<RECT>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

// Every pixel of a window that a drawing call changed lies in what the call said it changed.
void ExpectChangesReported(const World& world,
                           const std::vector<std::vector<std::uint32_t>>& before,
                           const std::vector<int>& writesBefore, int step) {
  for (std::size_t i = 0; i < world.Windows().size(); ++i) {
    const MemoryWindow& window = *world.Windows()[i];
    // LastChanged speaks for one write, so only a window written exactly once in this step can be
    // judged by it. With no write it would describe an earlier step.
    if (window.WriteCount() != writesBefore[i] + 1) continue;
    for (int y = 0; y < window.Height(); ++y) {
      for (int x = 0; x < window.Width(); ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * window.Width() + x;
        // The check goes one way: a changed pixel must be reported, but a reported pixel need not
        // have changed.
        if (window.Pixels()[at] != before[i][at]) {
          ASSERT_TRUE(InsideAny(window.LastChanged(), x, y))
              << "step " << step << ": window " << i << " pixel " << x << "," << y
              << " changed unreported";
        }
      }
    }
  }
}

// One run from an empty pool: the digest after every step.
std::vector<std::uint64_t> Run(const std::vector<std::uint8_t>& choices, bool tracking,
                               std::ostream& log) {
  // Each run starts from a reset layer, so nothing the other run left behind can influence it.
  ResetDrawingLayer({.copyTracking = tracking});
  std::vector<std::uint64_t> digests;
  {
    // The inner scope destroys the World, and with it every bitmap and window context, before the
    // layer is reset again.
    World world;
    CallChoices draw(choices.data(), choices.size());
    for (int step = 0; step < kStepsPerIteration; ++step) {
      // Pixels and write counts are taken before the step so that ExpectChangesReported can tell
      // what this step alone did.
      const auto before = world.WindowPixels();
      std::vector<int> writes;
      for (const auto& window : world.Windows()) writes.push_back(window->WriteCount());
      log << step << ": ";
      world.Step(draw, log);
      if (tracking) ExpectChangesReported(world, before, writes, step);
      // One digest per step, so digests[i] is the state after step i and a mismatch names the step
      // that first went wrong.
      digests.push_back(world.Digest());
    }
    EXPECT_FALSE(draw.Empty()) << "the choices ran out; later steps would all draw the same";
  }
  ResetDrawingLayer();
  return digests;
}

// Plays the same choice bytes twice, with tracking and without, and compares the digests step by
// step. The run without tracking is the reference.
void RunIteration(unsigned seed, bool verbose) {
  SCOPED_TRACE("STARWARP_TRACKING_SEED=" + std::to_string(seed));
  LiveCountCheck live;
  std::ostringstream log;
  std::ostringstream ignored;
  const std::vector<std::uint8_t> choices = SeededChoiceBytes(seed, kChoiceBytes);
  const std::vector<std::uint64_t> tracked = Run(choices, true, log);
  const std::vector<std::uint64_t> whole = Run(choices, false, ignored);
  if (verbose) std::cout << log.str();
  // Both vectors hold kStepsPerIteration digests, so giving only the start of the second range
  // stays within bounds. The index of the first mismatch is the step number printed in the log.
  const auto [mismatch, unused] = std::mismatch(tracked.begin(), tracked.end(), whole.begin());
  EXPECT_EQ(mismatch, tracked.end())
      << "pixels differ from whole copies after step " << (mismatch - tracked.begin());
}

TEST(CopyTracking, GivesThePixelsOfWholeCopiesForAnySequenceOfCalls) {
  if (const char* only = std::getenv("STARWARP_TRACKING_SEED")) {
    RunIteration(static_cast<unsigned>(std::strtoul(only, nullptr, 10)), true);
    return;
  }
  for (unsigned seed = 1; seed <= 300; ++seed) {
    RunIteration(seed, false);
    // Stops at the first failing seed, whose trace gives the value to set for a rerun.
    if (::testing::Test::HasFailure()) return;
  }
}

// The program's frame: background into a recycled frame, one star, the frame onto the window.
class FrameScene {
 protected:
  // Gives every window pixel its own value, its index, then reads the window into the background
  // bitmap. After this the two hold equal pixels, which is why a single-buffered window needs only
  // the star copied in its very first frame.
  explicit FrameScene(int buffers) : mWindow(64, 48, 0, 0, buffers) {
    PixelWords& pixels = mWindow.MutablePixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i);
    mBack = mSurfaces.Make(Image::Filled(64, 48, kBlack), 32);
    BitBlt(mBack, 0, 0, 64, 48, mWindowDc, 0, 0, SRCCOPY);
    mStar = mSurfaces.Make(Image::Filled(4, 4, kMagenta), 32);
  }
  ~FrameScene() { ReleaseDC(mWindow.hwnd(), mWindowDc); }

  // The frame bitmap is created and deleted within each call, so nothing drawn earlier may be
  // assumed in it: the background must go in first, then the star, then the whole frame to the
  // window.
  void DrawFrame(int starX, int starY) {
    const HDC frameDc = CreateCompatibleDC(mBack);
    const HBITMAP frame = CreateCompatibleBitmap(mBack, 64, 48);
    const HGDIOBJ displaced = SelectObject(frameDc, frame);
    BitBlt(frameDc, 0, 0, 64, 48, mBack, 0, 0, SRCCOPY);
    BitBlt(frameDc, starX, starY, 4, 4, mStar, 0, 0, SRCCOPY);
    BitBlt(mWindowDc, 0, 0, 64, 48, frameDc, 0, 0, SRCCOPY);
    SelectObject(frameDc, displaced);
    DeleteObject(frame);
    DeleteDC(frameDc);
  }
  std::uint32_t Shown(int x, int y) const { return mWindow.Pixels()[y * 64 + x]; }
  // The value the constructor stored at this place: 10,10 gives 10 * 64 + 10 = 650 in the low
  // bits.
  std::uint32_t Background(int x, int y) const {
    return 0xff000000u | static_cast<std::uint32_t>(y * 64 + x);
  }

  // Declared first and so destroyed last, after the window and the surfaces have let go of their
  // objects.
  LiveCountCheck mLive;
  MemoryWindow mWindow{64, 48};
  // Initialized from mWindow, which must therefore stay declared above it.
  HDC mWindowDc = GetWindowDC(mWindow.hwnd());
  Surfaces mSurfaces;
  HDC mBack = 0;
  HDC mStar = 0;
};

class FramePattern : public FrameScene, public ::testing::Test {
 protected:
  FramePattern() : FrameScene(1) {}
};

using Box = std::tuple<int, int, int, int>;
// Sorted and without duplicates, so tests compare which areas were copied, not in what order or
// how often they were reported.
std::vector<Box> Distinct(const std::vector<RECT>& rects) {
  std::vector<Box> boxes;
  for (const RECT& r : rects) boxes.emplace_back(r.left, r.top, r.right, r.bottom);
  std::sort(boxes.begin(), boxes.end());
  boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
  return boxes;
}

TEST_F(FramePattern, CopiesOnlyWhereTheStarWasAndIs) {
  DrawFrame(10, 10);
  EXPECT_EQ(Distinct(mWindow.LastChanged()), (std::vector<Box>{{10, 10, 14, 14}}));
  // Two boxes are expected: the old star's place, where the background must return, and the new
  // star's place.
  DrawFrame(30, 20);
  EXPECT_EQ(Distinct(mWindow.LastChanged()),
            (std::vector<Box>{{10, 10, 14, 14}, {30, 20, 34, 24}}));
  EXPECT_EQ(Shown(10, 10), Background(10, 10)) << "last frame's star is gone";
  EXPECT_EQ(Shown(33, 23), kMagenta);
  // 34,24 is the first pixel diagonally past the star, so it shows that the exclusive edges hold.
  EXPECT_EQ(Shown(34, 24), Background(34, 24));
  // With the star unmoved, its old and new places are the same box, and Distinct leaves one.
  DrawFrame(30, 20);
  EXPECT_EQ(Distinct(mWindow.LastChanged()), (std::vector<Box>{{30, 20, 34, 24}}));
}

TEST_F(FramePattern, AWindowWrittenBehindTheLayersBackIsCopiedWhole) {
  DrawFrame(10, 10);
  // One pixel is changed outside the drawing calls. The next frame must cover the full window,
  // since nothing says which pixels were touched.
  mWindow.MutablePixels()[0] = kWhite32;
  DrawFrame(10, 10);
  EXPECT_EQ(Distinct(mWindow.LastChanged()), (std::vector<Box>{{0, 0, 64, 48}}));
  EXPECT_EQ(Shown(0, 0), Background(0, 0));
}

// A window that swaps buffers, as a display's buffered window does: the layer keeps what it
// knows of each, so once every buffer has had its first frame a frame copies only where stars
// were in the frames that buffer missed, and where the star is now.
class SwappedFrames : public FrameScene, public ::testing::TestWithParam<int> {
 protected:
  SwappedFrames() : FrameScene(GetParam()) {}

  // Compares all 64 by 48 pixels, so both a leftover of an older star and a missing piece of
  // background are caught.
  bool HoldsFrame(const PixelWords& pixels, const Box& star) const {
    const auto [left, top, right, bottom] = star;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inStar = x >= left && x < right && y >= top && y < bottom;
        if (pixels[y * 64 + x] != (inStar ? kMagenta : Background(x, y))) return false;
      }
    }
    return true;
  }
};

TEST_P(SwappedFrames, EachBufferHoldsItsFrameAndCopiesMoveOnlyTheStars) {
  const int buffers = GetParam();
  // Some neighbours repeat, frames 1 and 2 as well as 6 and 7, so a star that stays put is covered
  // along with ones that move.
  const std::vector<Box> stars = {{10, 10, 14, 14}, {30, 20, 34, 24}, {30, 20, 34, 24},
                                  {50, 40, 54, 44}, {0, 0, 4, 4},     {20, 5, 24, 9},
                                  {40, 30, 44, 34}, {40, 30, 44, 34}, {5, 40, 9, 44}};
  for (std::size_t frame = 0; frame < stars.size(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    DrawFrame(std::get<0>(stars[frame]), std::get<1>(stars[frame]));
    EXPECT_TRUE(HoldsFrame(mWindow.Pixels(), stars[frame]));
    // Every buffer holds the frame last written into it.
    for (std::size_t back = 0; back < static_cast<std::size_t>(buffers) && back <= frame; ++back) {
      // Frame 0 goes into buffer 1 when there is more than one, and later frames follow in turn.
      // With three buffers, frame 4 is in buffer 5 % 3 = 2, and two frames back, frame 2 is in
      // buffer 0. The bound back <= frame keeps the unsigned subtractions from wrapping.
      const std::size_t buffer = (frame + 1 - back) % static_cast<std::size_t>(buffers);
      EXPECT_TRUE(HoldsFrame(mWindow.Buffer(buffer), stars[frame - back])) << "buffer " << buffer;
    }
    const std::vector<Box> copied = Distinct(mWindow.LastChanged());
    // The buffer the window showed at the start is the one the background was read from.
    if (buffers > 1 && frame < static_cast<std::size_t>(buffers)) {
      EXPECT_EQ(copied, (std::vector<Box>{{0, 0, 64, 48}})) << "a buffer's first frame is whole";
      continue;
    }
    // Starts at the frame this buffer last held, whose star must be erased. With three buffers,
    // frame 5 overwrites frame 2, so stars 2 to 5 are allowed. Signed arithmetic lets the
    // difference go below zero before it is raised to 0.
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, std::ptrdiff_t(frame) - buffers);
    const std::vector<Box> missed(stars.begin() + first,
                                  stars.begin() + static_cast<std::ptrdiff_t>(frame) + 1);
    // Copying fewer of the missed boxes is accepted here, as HoldsFrame has already shown that the
    // pixels are right.
    for (const Box& box : copied) {
      EXPECT_NE(std::find(missed.begin(), missed.end(), box), missed.end())
          << "copied " << std::get<0>(box) << "," << std::get<1>(box);
    }
    EXPECT_NE(std::find(copied.begin(), copied.end(), stars[frame]), copied.end());
  }
}

// A window whose views over one buffer start a row apart, as storage handed out anew over
// the old would: a write through one view changes pixels the other showed.
class ShiftingWindow : public WindowSurface {
 public:
  // Seven rows of eight words, one row more than the view shows, so a view may start at row 0 or 1
  // and stay inside the storage.
  ShiftingWindow() : mWords(8 * 7, kBlack) {}
  RECT ScreenRect() const override { return RECT{0, 0, 8, 6}; }
  void StartAtRow(int row) { mRow = row; }
  // Reads the storage from its own first row, whatever row the views currently start at.
  std::uint32_t At(int x, int y) const { return mWords[static_cast<std::size_t>(y * 8 + x)]; }

 protected:
  PixelView DoBeginRead() override { return View(); }
  PixelView DoBeginWrite() override { return View(); }
  void DoEndWrite(std::span<const RECT>, bool) override {}

 private:
  // Reads and writes get the same view, and its start follows mRow at the time of the call.
  PixelView View() { return PixelView{mWords.data() + mRow * 8, 8, 6, 8}; }
  std::vector<std::uint32_t> mWords;
  int mRow = 0;
};

TEST(CopyTrackingViews, AViewOverAnothersMemoryEndsWhatWasKnownOfIt) {
  LiveCountCheck live;
  ShiftingWindow window;
  Surfaces surfaces;
  const HDC frame = surfaces.Make(Image::Filled(8, 6, kMagenta), 32);
  const HDC white = surfaces.Make(Image::Filled(8, 6, kWhite32), 32);
  const HDC dc = GetWindowDC(window.hwnd());
  ASSERT_TRUE(BitBlt(dc, 0, 0, 8, 6, frame, 0, 0, SRCCOPY));
  // The white copy now covers storage rows 1 to 6. Seen from row 0 again, row 0 is still magenta
  // but rows 1 to 5 are white.
  window.StartAtRow(1);
  ASSERT_TRUE(BitBlt(dc, 0, 0, 8, 6, white, 0, 0, SRCCOPY));
  window.StartAtRow(0);
  // Neither the frame nor the view's address differs from the first copy. Were the earlier
  // knowledge kept, this copy could be skipped and rows 1 to 5 would stay white.
  EXPECT_TRUE(BitBlt(dc, 0, 0, 8, 6, frame, 0, 0, SRCCOPY));
  ReleaseDC(window.hwnd(), dc);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(window.At(x, y), kMagenta) << x << "," << y;
  }
}

// One buffer checks the window that is written in place; two and three check that each buffer is
// followed separately.
INSTANTIATE_TEST_SUITE_P(Buffers, SwappedFrames, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Buffers"; });

}  // namespace
