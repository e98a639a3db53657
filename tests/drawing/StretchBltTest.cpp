// StretchBlt: nearest neighbour through pixel centres, clipped on both sides.

#include "DrawingTestSupport.h"

namespace {

struct StretchCase {
  const char* name;
  Image src;
  int x;
  int y;
  int width;
  int height;
  int srcX;
  int srcY;
  int srcWidth;
  int srcHeight;
  BOOL result;
  Image expected;  // the 4x4 destination, black before
};

constexpr std::uint32_t B = kBlack;
constexpr std::uint32_t W = kWhite32;
constexpr std::uint32_t R = kRed;
constexpr std::uint32_t G = kGreen;

const Image kTwoByTwo{2, 2, {R, G, W, B}};
const Image kFourByFour = TestCard();
// Black with one white dot: shrinking must keep black areas black.
const Image kDot{4, 4, {B, B, B, B, B, W, B, B, B, B, B, B, B, B, B, B}};

Image Card(std::initializer_list<std::pair<int, int>> picks) {
  // The destination filled with the test card pixels at the given source coordinates.
  Image out = Image::Filled(2, 2, B);
  int i = 0;
  for (auto [x, y] : picks) {
    out.words[static_cast<std::size_t>(i++)] = kFourByFour.At(x, y);
  }
  return out;
}

Image InCorner(const Image& small) {
  Image out = Image::Filled(4, 4, B);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) out.At(x, y) = small.At(x, y);
  }
  return out;
}

class StretchBltCases : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchBltCases, SamplesTheNearestSourcePixel) {
  const StretchCase& c = GetParam();
  LiveCountCheck live;
  Surfaces surfaces;
  const HDC src = surfaces.Make(c.src, 32);
  const HDC dest = surfaces.Make(Image::Filled(4, 4, B), 32);
  EXPECT_EQ(StretchBlt(dest, c.x, c.y, c.width, c.height, src, c.srcX, c.srcY, c.srcWidth,
                       c.srcHeight, SRCCOPY),
            c.result);
  EXPECT_EQ(surfaces.Read(dest), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StretchBltCases,
    ::testing::Values(
        StretchCase{"DoublesEachPixel", kTwoByTwo, 0, 0, 4, 4, 0, 0, 2, 2, 1,
                    Image{4, 4, {R, R, G, G, R, R, G, G, W, W, B, B, W, W, B, B}}},
        // Centres of destination pixels 0 and 1 fall on source pixels 1 and 3.
        StretchCase{"HalvesThroughCentres", kFourByFour, 0, 0, 2, 2, 0, 0, 4, 4, 1,
                    InCorner(Card({{1, 1}, {3, 1}, {1, 3}, {3, 3}}))},
        StretchCase{"ShrinkingKeepsBlackBlack", kDot, 0, 0, 2, 2, 0, 0, 4, 4, 1,
                    InCorner(Image{2, 2, {W, B, B, B}})},
        StretchCase{"SameSizeIsAPlainCopy", kFourByFour, 0, 0, 4, 4, 0, 0, 4, 4, 1,
                    kFourByFour},
        // Samples that would fall outside the source are not written.
        StretchCase{"SourceRectPastTheSource", kTwoByTwo, 0, 0, 4, 4, 0, 0, 4, 4, 1,
                    InCorner(kTwoByTwo)},
        StretchCase{"SourceRectBeforeTheSource", kTwoByTwo, 0, 0, 4, 2, -2, 0, 4, 1, 1,
                    Image{4, 4, {B, B, R, G, B, B, R, G, B, B, B, B, B, B, B, B}}},
        StretchCase{"DestinationClipped", kTwoByTwo, -2, 2, 4, 4, 0, 0, 2, 2, 1,
                    Image{4, 4, {B, B, B, B, B, B, B, B, G, G, B, B, G, G, B, B}}},
        StretchCase{"NegativeWidthDrawsNothing", kTwoByTwo, 4, 0, -4, 4, 0, 0, 2, 2, 0,
                    Image::Filled(4, 4, B)},
        StretchCase{"NegativeSourceHeightDrawsNothing", kTwoByTwo, 0, 0, 4, 4, 0, 2, 2, -2, 0,
                    Image::Filled(4, 4, B)}),
    [](const ::testing::TestParamInfo<StretchCase>& info) {
      return std::string(info.param.name);
    });

// Wide runs map exactly: with fixed-point stepping the last columns would drift by one.
TEST(StretchBlt, WideShrinkSamplesEveryCentreExactly) {
  LiveCountCheck live;
  Surfaces surfaces;
  constexpr int kSrcWidth = 99991;
  constexpr int kDestWidth = 70001;
  Image ramp = Image::Filled(kSrcWidth, 1, B);
  for (int x = 0; x < kSrcWidth; ++x) ramp.At(x, 0) = 0xff000000u | static_cast<std::uint32_t>(x);
  const HDC src = surfaces.Make(ramp, 32);
  const HDC dest = surfaces.Make(Image::Filled(kDestWidth, 1, B), 32);
  ASSERT_TRUE(StretchBlt(dest, 0, 0, kDestWidth, 1, src, 0, 0, kSrcWidth, 1, SRCCOPY));
  const Image out = surfaces.Read(dest);
  for (long long i = 0; i < kDestWidth; ++i) {
    const auto expected = static_cast<std::uint32_t>((2 * i + 1) * kSrcWidth / (2 * kDestWidth));
    ASSERT_EQ(out.At(static_cast<int>(i), 0), 0xff000000u | expected) << "column " << i;
  }
}

}  // namespace
