// BltTransparent on tiny surfaces whose every pixel the test knows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/modBitmap.h"
#include "tests/bitmap/BitmapTestSupport.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

const std::vector<std::string> kDest = {
    "RGBY",
    "GBYR",
    "BYRG",
    "YRGB",
};

// Which handle a case passes: the live one the test made, 0, the handle of an object already
// freed, or a handle of the wrong kind.
enum class Handle { Live, Zero, Stale, WrongKind };

struct BltCase {
  const char* name;
  std::vector<std::string> source;
  COLORREF transColor;
  int destX, destY, width, height, srcX, srcY;
  // The destination afterwards; '*' marks a pixel whose outcome is not settled.
  std::vector<std::string> expected;
  std::vector<std::string> back = {};  // empty: hdcBack 0
  int bitsPerPixel = 32;
  Handle sourceHandle = Handle::Live;
  Handle destHandle = Handle::Live;
  Handle backHandle = Handle::Live;
};

// The background surface of the hdcBack rows: distinct letters at (1, 1) and (2, 2) show that
// it is read at the block's destination position.
const std::vector<std::string> kBack = {
    "WWWW",
    "WnBW",
    "WGmW",
    "WWWW",
};

const BltCase kCases[] = {
    {"WholeBitmapWhenSizeZero", {"WM", "n."}, kMagenta, 1, 1, 0, 0, 0, 0,
     {"RGBY", "GWYR", "Bn.G", "YRGB"}},
    {"WholeBitmapInTwentyFourBits", {"WM", "n."}, kMagenta, 1, 1, 0, 0, 0, 0,
     {"RGBY", "GWYR", "Bn.G", "YRGB"}, {}, 24},
    {"NoMaskPixelCopiesPlainBlock", {"WR", "GB"}, kMagenta, 2, 0, 2, 2, 0, 0,
     {"RGWR", "GBGB", "BYRG", "YRGB"}},
    {"OnlyMaskLeavesDestination", {"MM", "MM"}, kMagenta, 1, 1, 2, 2, 0, 0, kDest},
    {"BlackIsMaskNearBlackIsNot", {".n", "n."}, RGB(0, 0, 0), 0, 0, 0, 0, 0, 0,
     {"RnBY", "nBYR", "BYRG", "YRGB"}},
    {"NearMaskIsOpaque", {"Mm", "mM"}, kMagenta, 0, 0, 0, 0, 0, 0,
     {"RmBY", "mBYR", "BYRG", "YRGB"}},
    {"WhiteIsMask", {"W.", "RW"}, RGB(255, 255, 255), 2, 2, 0, 0, 0, 0,
     {"RGBY", "GBYR", "BYR.", "YRRB"}},
    {"ClippedPastTopLeft", {"WWW", "WMW", "WWW"}, kMagenta, -1, -1, 0, 0, 0, 0,
     {"RWBY", "WWYR", "BYRG", "YRGB"}},
    {"ClippedPastBottomRight", {"WWW", "WMW", "WWW"}, kMagenta, 3, 3, 0, 0, 0, 0,
     {"RGBY", "GBYR", "BYRG", "YRGW"}},
    {"EntirelyOutside", {"WW", "WW"}, kMagenta, 4, 0, 0, 0, 0, 0, kDest},
    {"FarOutsideNearInt32Limits", {"WW", "WW"}, kMagenta, 2147483000, -2147483000, 0, 0, 0, 0,
     kDest},
    {"SourceOffset", {"RGB", "YWM", "MnW"}, kMagenta, 0, 0, 2, 2, 1, 1,
     {"WGBY", "nWYR", "BYRG", "YRGB"}},
    {"BlockLargerThanSource", {"WR", "GB"}, kMagenta, 1, 1, 3, 3, 0, 0,
     {"RGBY", "GWR*", "BGB*", "Y***"}},
    {"NegativeWidthDoesNothing", {"WW", "WW"}, kMagenta, 0, 0, -2, 2, 0, 0, kDest},
    {"NegativeHeightDoesNothing", {"WW", "WW"}, kMagenta, 0, 0, 2, -2, 0, 0, kDest},
    {"BackgroundFromOtherContext", {"MR", "GM"}, kMagenta, 1, 1, 0, 0, 0, 0,
     {"RGBY", "GnRR", "BGmG", "YRGB"}, kBack},
    {"BackgroundClippedToItsSurface", {"MR", "GM"}, kMagenta, 3, 3, 0, 0, 0, 0,
     {"RGBY", "GBYR", "BYRG", "YRG*"}, {"WW", "WW"}},
    // Bad handles and sizes: without a source or work surfaces nothing is drawn. A bad
    // background leaves the transparent pixels of the block unsettled, and nothing else.
    {"ZeroBitmapOwnSize", {"WW"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32, Handle::Zero},
    {"StaleBitmapOwnSize", {"WW"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32, Handle::Stale},
    {"StaleBitmapGivenSize", {"WW"}, kMagenta, 1, 1, 2, 2, 0, 0, kDest, {}, 32, Handle::Stale},
    {"ContextAsBitmap", {"WW"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32, Handle::WrongKind},
    {"ZeroDestination", {"WR", "GB"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32, Handle::Live,
     Handle::Zero},
    {"StaleDestination", {"WR", "GB"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32, Handle::Live,
     Handle::Stale},
    {"BitmapAsDestination", {"WR", "GB"}, kMagenta, 1, 1, 0, 0, 0, 0, kDest, {}, 32,
     Handle::Live, Handle::WrongKind},
    {"StaleBackground", {"MR", "GM"}, kMagenta, 1, 1, 0, 0, 0, 0,
     {"RGBY", "G*RR", "BG*G", "YRGB"}, kBack, 32, Handle::Live, Handle::Live, Handle::Stale},
    // No machine holds the work surfaces of these blocks; the source must survive intact.
    {"HugeBlock", {"WR", "GB"}, kMagenta, 0, 0, 1000000, 1000000, 0, 0, kDest},
    {"HugeBlockAtFarPosition", {"WR", "GB"}, kMagenta, 2147483646, 2147483646, 2147483647,
     2147483647, -2147483647, 2147483647, kDest},
};

bool Matches(const std::vector<std::string>& pattern, const std::vector<std::string>& actual) {
  if (pattern.size() != actual.size()) return false;
  for (std::size_t y = 0; y < pattern.size(); ++y) {
    if (pattern[y].size() != actual[y].size()) return false;
    for (std::size_t x = 0; x < pattern[y].size(); ++x) {
      if (pattern[y][x] != '*' && pattern[y][x] != actual[y][x]) return false;
    }
  }
  return true;
}

class BltTransparentCase : public ::testing::TestWithParam<BltCase> {};

std::uint32_t PassedHandle(Handle kind, std::uint32_t live, std::uint32_t stale,
                           std::uint32_t otherKind) {
  switch (kind) {
    case Handle::Live:
      return live;
    case Handle::Zero:
      return 0;
    case Handle::Stale:
      return stale;
    case Handle::WrongKind:
      return otherKind;
  }
  return 0;
}

TEST_P(BltTransparentCase, LeavesExpectedPixels) {
  const BltCase& c = GetParam();
  const int bits = c.bitsPerPixel;
  Surface dest(Picture(kDest), bits);
  OwnedBitmap source(Picture(c.source), bits);
  const bool withBack = !c.back.empty();
  Surface back(Picture(withBack ? c.back : std::vector<std::string>{"W"}), bits);
  const HDC staleDC = CreateCompatibleDC(0);
  DeleteDC(staleDC);
  const HBITMAP staleBitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  DeleteObject(staleBitmap);
  const HDC hdcDest = PassedHandle(c.destHandle, dest.dc(), staleDC, source.handle());
  const HBITMAP hBitmap = PassedHandle(c.sourceHandle, source.handle(), staleBitmap, dest.dc());
  const HDC hdcBack = withBack ? PassedHandle(c.backHandle, back.dc(), staleDC, 0) : 0;
  const int liveBefore = GetLiveObjectCount();

  BltTransparent(hdcDest, hBitmap, c.transColor, c.destX, c.destY, c.width, c.height, c.srcX,
                 c.srcY, hdcBack);

  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
  const std::vector<std::string> actual = Describe(dest.Read());
  EXPECT_TRUE(Matches(c.expected, actual))
      << "expected:\n" << ::testing::PrintToString(c.expected) << "\nactual:\n"
      << ::testing::PrintToString(actual);
  EXPECT_EQ(Describe(source.Read()), c.source) << "the source bitmap changed";
  if (withBack) {
    EXPECT_EQ(Describe(back.Read()), c.back) << "the background changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BltTransparentCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
