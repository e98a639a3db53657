// Bad handles and bad sizes: every call does nothing and gives its "none" result.

#include <climits>
#include <unordered_set>

#include "DrawingTestSupport.h"
#include "testing/MemoryWindow.h"

namespace {

// Handles of every kind that must not work where a context or bitmap is expected.
enum class BadHandle { Zero, StaleContext, StaleBitmap, WindowHandle, Garbage };

struct BadHandles {
  BadHandles() {
    const HDC dc = CreateCompatibleDC(0);
    DeleteDC(dc);
    staleContext = dc;
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    DeleteObject(bitmap);
    staleBitmap = bitmap;
  }
  std::uint32_t Get(BadHandle kind) const {
    switch (kind) {
      case BadHandle::Zero:
        return 0;
      case BadHandle::StaleContext:
        return staleContext;
      case BadHandle::StaleBitmap:
        return staleBitmap;
      case BadHandle::WindowHandle:
        return window.hwnd();
      case BadHandle::Garbage:
        return 0xdeadbeefu;
    }
    return 0;
  }
  MemoryWindow window{2, 2};
  HDC staleContext = 0;
  HBITMAP staleBitmap = 0;
};

class BadContextHandle : public ::testing::TestWithParam<BadHandle> {};

TEST_P(BadContextHandle, EveryContextCallDoesNothing) {
  LiveCountCheck live;
  BadHandles handles;
  const HDC bad = handles.Get(GetParam());
  Surfaces surfaces;
  const HDC good = surfaces.Make(TestCard(), 32);
  const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);

  EXPECT_EQ(CreateCompatibleDC(bad == 0 ? 0xdeadbeefu : bad), 0u);
  EXPECT_EQ(DeleteDC(bad), 0);
  EXPECT_EQ(CreateCompatibleBitmap(bad, 2, 2), 0u);
  EXPECT_EQ(SelectObject(bad, bitmap), 0u);
  EXPECT_EQ(GetMapMode(bad), 0);
  EXPECT_EQ(SetMapMode(bad, MM_TEXT), 0);
  EXPECT_EQ(SetBkColor(bad, 0), CLR_INVALID);
  EXPECT_EQ(GetBkColor(bad), CLR_INVALID);
  EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
  EXPECT_EQ(GetTextColor(bad), CLR_INVALID);
  EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
  EXPECT_EQ(BitBlt(bad, 0, 0, 2, 2, good, 0, 0, SRCCOPY), 0);
  EXPECT_EQ(BitBlt(good, 0, 0, 2, 2, bad, 0, 0, SRCCOPY), 0);
  EXPECT_EQ(StretchBlt(good, 0, 0, 2, 2, bad, 0, 0, 1, 1, SRCCOPY), 0);
  EXPECT_EQ(ReleaseDC(0, bad), 0);
  EXPECT_EQ(surfaces.Read(good), TestCard());
  DeleteObject(bitmap);
}

class BadBitmapHandle : public ::testing::TestWithParam<BadHandle> {};

TEST_P(BadBitmapHandle, EveryBitmapCallDoesNothing) {
  LiveCountCheck live;
  BadHandles handles;
  const HBITMAP bad = handles.Get(GetParam());
  const HDC dc = CreateCompatibleDC(0);
  BITMAP record{};
  std::uint32_t pixels[4] = {};

  EXPECT_EQ(GetObjectA(bad, sizeof record, &record), 0);
  EXPECT_EQ(SelectObject(dc, bad), 0u);
  EXPECT_EQ(DeleteObject(bad), 0);
  EXPECT_EQ(WriteBitmapPixels(bad, pixels, 2), 0);
  EXPECT_EQ(ReadBitmapPixels(bad, pixels, 2), 0);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT) << "the good context is untouched";
  DeleteDC(dc);
}

const auto kBadHandles =
    ::testing::Values(BadHandle::Zero, BadHandle::StaleContext, BadHandle::StaleBitmap,
                      BadHandle::WindowHandle, BadHandle::Garbage);

std::string BadHandleName(const ::testing::TestParamInfo<BadHandle>& info) {
  const char* names[] = {"Zero", "StaleContext", "StaleBitmap", "WindowHandle", "Garbage"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadContextHandle, kBadHandles, BadHandleName);
INSTANTIATE_TEST_SUITE_P(Kinds, BadBitmapHandle, kBadHandles, BadHandleName);

// A context used where a bitmap is expected, and a bitmap where a context is.
TEST(WrongKind, ContextAsBitmapAndBitmapAsContextDoNothing) {
  LiveCountCheck live;
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
  BITMAP record{};
  EXPECT_EQ(GetObjectA(dc, sizeof record, &record), 0);
  EXPECT_EQ(DeleteObject(dc), 0);
  EXPECT_EQ(SelectObject(dc, dc), 0u);
  EXPECT_EQ(DeleteDC(bitmap), 0);
  EXPECT_EQ(GetBkColor(bitmap), CLR_INVALID);
  EXPECT_EQ(GetLiveObjectCount(), 2 + live.Start());
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Enough creations to cycle through every slot of the handle table, so freed slots are reused.
TEST(StaleHandle, NeverReachesAnObjectCreatedLater) {
  LiveCountCheck live;
  std::unordered_set<HBITMAP> freed;
  const HBITMAP kept = CreateBitmap(1, 1, 1, 1, nullptr);
  for (int i = 0; i < 70000; ++i) {
    const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    ASSERT_NE(bitmap, 0u);
    ASSERT_TRUE(freed.insert(bitmap).second) << "a freed handle came back after " << i;
    DeleteObject(bitmap);
  }
  const HBITMAP alive = CreateBitmap(1, 1, 1, 1, nullptr);
  EXPECT_EQ(freed.count(alive), 0u);
  for (HBITMAP old : freed) ASSERT_EQ(DeleteObject(old), 0);
  EXPECT_EQ(GetObjectA(kept, 0, nullptr), 24) << "a long-lived handle keeps working";
  EXPECT_TRUE(DeleteObject(alive));
  EXPECT_TRUE(DeleteObject(kept));
}

struct SizeCase {
  const char* name;
  int width;
  int height;
  UINT planes;
  UINT bitsPerPixel;
};

class BadBitmapSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BadBitmapSize, GivesNoBitmap) {
  LiveCountCheck live;
  const SizeCase& c = GetParam();
  EXPECT_EQ(CreateBitmap(c.width, c.height, c.planes, c.bitsPerPixel, nullptr), 0u);
  const BITMAP record{0, c.width, c.height, 4, static_cast<std::uint16_t>(c.planes),
                      static_cast<std::uint16_t>(c.bitsPerPixel), 0};
  EXPECT_EQ(CreateBitmapIndirect(&record), 0u);
  if (c.planes == 1 && c.bitsPerPixel == 32) {
    MemoryWindow window(1, 1);
    const HDC dc = GetWindowDC(window.hwnd());
    EXPECT_EQ(CreateCompatibleBitmap(dc, c.width, c.height), 0u);
    ReleaseDC(window.hwnd(), dc);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadBitmapSize,
    ::testing::Values(SizeCase{"ZeroWidth", 0, 5, 1, 32}, SizeCase{"ZeroHeight", 5, 0, 1, 32},
                      SizeCase{"NegativeWidth", -1, 5, 1, 32},
                      SizeCase{"NegativeHeight", 5, INT_MIN, 1, 32},
                      SizeCase{"MillionByMillion", 1000000, 1000000, 1, 32},
                      SizeCase{"LargestInts", INT_MAX, INT_MAX, 1, 32},
                      SizeCase{"WideAndHigh", 1 << 15, 1 << 14, 1, 32},
                      SizeCase{"TwoPlanes", 4, 4, 2, 1}, SizeCase{"EightBits", 4, 4, 1, 8},
                      SizeCase{"ZeroBits", 4, 4, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadArguments, NullRecordsAndUnknownRasterOperation) {
  LiveCountCheck live;
  Surfaces surfaces;
  const HDC dc = surfaces.Make(TestCard(), 32);
  const HDC other = surfaces.Make(Image::Filled(4, 4, kBlack), 32);
  EXPECT_EQ(CreateBitmapIndirect(nullptr), 0u);
  EXPECT_EQ(GetObjectA(surfaces.BitmapOf(dc), 24, nullptr), 24) << "the size a record needs";
  EXPECT_EQ(BitBlt(other, 0, 0, 4, 4, dc, 0, 0, 0x00990066u), 0);
  EXPECT_EQ(StretchBlt(other, 0, 0, 4, 4, dc, 0, 0, 2, 2, 0), 0);
  EXPECT_EQ(surfaces.Read(other), Image::Filled(4, 4, kBlack)) << "unknown rop drew";
  std::uint32_t row[3] = {};
  EXPECT_EQ(ReadBitmapPixels(surfaces.BitmapOf(dc), row, 3), 0) << "pitch shorter than a row";
  EXPECT_EQ(WriteBitmapPixels(surfaces.BitmapOf(dc), nullptr, 4), 0);
  EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, -1, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetWindowRect(0, nullptr), 0);
  EXPECT_EQ(SetRect(nullptr, 0, 0, 1, 1), 0);
  EXPECT_EQ(OffsetRect(nullptr, 1, 1), 0);
}

struct OffsetCase {
  const char* name;
  RECT start;
  int dx;
  int dy;
  BOOL result;
  RECT expected;
};

class OffsetRectCases : public ::testing::TestWithParam<OffsetCase> {};

// A coordinate that would pass the 32-bit range fails the whole call, record unchanged.
TEST_P(OffsetRectCases, AddsOrLeavesTheRecordUnchanged) {
  const OffsetCase& c = GetParam();
  RECT rect;
  ASSERT_TRUE(SetRect(&rect, c.start.left, c.start.top, c.start.right, c.start.bottom));
  EXPECT_EQ(OffsetRect(&rect, c.dx, c.dy), c.result);
  EXPECT_EQ(rect.left, c.expected.left);
  EXPECT_EQ(rect.top, c.expected.top);
  EXPECT_EQ(rect.right, c.expected.right);
  EXPECT_EQ(rect.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OffsetRectCases,
    ::testing::Values(
        OffsetCase{"Moves", {1, 2, 3, 4}, 10, -20, 1, {11, -18, 13, -16}},
        OffsetCase{"RightOverflows", {0, 0, INT_MAX - 1, 5}, 2, 0, 0, {0, 0, INT_MAX - 1, 5}},
        OffsetCase{"TopUnderflows", {0, INT_MIN + 1, 5, 5}, 0, -2, 0, {0, INT_MIN + 1, 5, 5}},
        OffsetCase{"ReachesTheLimitExactly", {0, 0, INT_MAX - 1, 0}, 1, 0, 1,
                   {1, 0, INT_MAX, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
