// Window contexts over an in-memory window: reads and writes through its views, one EndWrite
// per writing call, and contexts that outlive their window.

#include <memory>

#include "DrawingTestSupport.h"
#include "testing/MemoryWindow.h"

namespace {

TEST(WindowContext, WriteGoesThroughOneBeginAndEndWrite) {
  LiveCountCheck live;
  MemoryWindow window(4, 3);
  Surfaces surfaces;
  const HDC card = surfaces.Make(TestCard(), 32);
  const HDC dc = GetWindowDC(window.hwnd());
  ASSERT_NE(dc, 0u);

  ASSERT_TRUE(BitBlt(dc, 1, 1, 4, 4, card, 0, 0, SRCCOPY));
  EXPECT_EQ(window.BeginWriteCount(), 1);
  EXPECT_EQ(window.WriteCount(), 1);
  EXPECT_EQ(window.ReadCount(), 0);
  EXPECT_EQ(window.Pixels()[1 * 4 + 1], TestCard().At(0, 0));
  EXPECT_EQ(window.Pixels()[2 * 4 + 3], TestCard().At(2, 1));
  EXPECT_EQ(window.Pixels()[0], kBlack);

  ASSERT_TRUE(StretchBlt(dc, 0, 0, 4, 3, card, 0, 0, 2, 2, NOTSRCCOPY));
  EXPECT_EQ(window.WriteCount(), 2);
  EXPECT_EQ(window.BeginWriteCount(), 2);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  EXPECT_EQ(window.WriteCount(), 3);
  EXPECT_EQ(window.BeginWriteCount(), 3);
  // The window's pixels stay valid Format_RGB32: every top byte 0xff.
  for (std::uint32_t pixel : window.Pixels()) EXPECT_EQ(pixel >> 24, 0xffu);
  EXPECT_EQ(ReleaseDC(window.hwnd(), dc), 1);
}

TEST(WindowContext, ReadGoesThroughBeginReadOnly) {
  LiveCountCheck live;
  MemoryWindow window(2, 2);
  window.MutablePixels() = {kRed, kGreen, kBlue, kWhite32};
  Surfaces surfaces;
  const HDC copy = surfaces.Make(Image::Filled(2, 2, kBlack), 32);
  const HDC dc = GetWindowDC(window.hwnd());
  ASSERT_TRUE(BitBlt(copy, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(surfaces.Read(copy), (Image{2, 2, {kRed, kGreen, kBlue, kWhite32}}));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(window.ReadCount(), 2);
  EXPECT_EQ(window.BeginWriteCount(), 0);
  EXPECT_EQ(window.WriteCount(), 0);
  ReleaseDC(window.hwnd(), dc);
}

// Two contexts on one window share its surface: the copy reads the write view, and overlaps
// as if through a temporary.
TEST(WindowContext, CopyWithinOneWindowUsesTheWriteViewOnce) {
  LiveCountCheck live;
  MemoryWindow window(4, 1);
  window.MutablePixels() = {kRed, kGreen, kBlue, kWhite32};
  const HDC from = GetWindowDC(window.hwnd());
  const HDC to = GetWindowDC(window.hwnd());
  ASSERT_TRUE(BitBlt(to, 1, 0, 3, 1, from, 0, 0, SRCCOPY));
  EXPECT_EQ(window.Pixels(), (std::vector<std::uint32_t>{kRed, kRed, kGreen, kBlue}));
  EXPECT_EQ(window.ReadCount(), 0);
  EXPECT_EQ(window.BeginWriteCount(), 1);
  EXPECT_EQ(window.WriteCount(), 1);
  ReleaseDC(window.hwnd(), from);
  ReleaseDC(window.hwnd(), to);
}

TEST(WindowContext, RectAndLiveCount) {
  LiveCountCheck live;
  MemoryWindow window(640, 480, 10, 20);
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window.hwnd(), &rect));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right, 650);
  EXPECT_EQ(rect.bottom, 500);

  const int before = GetLiveObjectCount();
  const HDC first = GetWindowDC(window.hwnd());
  const HDC second = GetWindowDC(window.hwnd());
  EXPECT_NE(first, second);
  EXPECT_EQ(GetLiveObjectCount(), before + 2);
  EXPECT_EQ(DeleteDC(first), 0) << "window contexts are released, not deleted";
  EXPECT_EQ(ReleaseDC(window.hwnd(), first), 1);
  EXPECT_EQ(ReleaseDC(window.hwnd(), first), 0) << "released once only";
  EXPECT_EQ(ReleaseDC(0, second), 1);
  EXPECT_EQ(GetLiveObjectCount(), before);
}

TEST(WindowContext, ReleaseNeedsTheContextsOwnWindow) {
  LiveCountCheck live;
  MemoryWindow one(2, 2);
  MemoryWindow other(2, 2);
  const HDC dc = GetWindowDC(one.hwnd());
  EXPECT_EQ(ReleaseDC(other.hwnd(), dc), 0);
  EXPECT_EQ(ReleaseDC(one.hwnd(), dc), 1);
}

TEST(WindowContext, OutlivesItsWindowReachingNothing) {
  LiveCountCheck live;
  Surfaces surfaces;
  const HDC card = surfaces.Make(TestCard(), 32);
  auto window = std::make_unique<MemoryWindow>(4, 4);
  const HWND hwnd = window->hwnd();
  const HDC dc = GetWindowDC(hwnd);
  window.reset();

  EXPECT_EQ(GetWindowDC(hwnd), 0u);
  RECT rect{};
  EXPECT_EQ(GetWindowRect(hwnd, &rect), 0);
  EXPECT_EQ(BitBlt(dc, 0, 0, 4, 4, card, 0, 0, SRCCOPY), 0);
  EXPECT_EQ(BitBlt(card, 0, 0, 4, 4, dc, 0, 0, SRCCOPY), 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(surfaces.Read(card), TestCard());
  // Freed with the stale window handle all the same.
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
}

TEST(WindowContext, WindowHandlesAreNotReused) {
  HWND first = 0;
  {
    MemoryWindow window(1, 1);
    first = window.hwnd();
    EXPECT_NE(first, 0u);
  }
  MemoryWindow next(1, 1);
  EXPECT_NE(next.hwnd(), first);
  EXPECT_EQ(GetWindowDC(first), 0u);
}

}  // namespace
