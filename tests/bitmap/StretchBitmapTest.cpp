// StretchBitmap: the scaled record (sizes rounded to nearest, ties to even; scan lines in whole
// 16-bit words), the pixels it carries over, and the run-time error for sizes that cannot be.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bitmap/modBitmap.h"
#include "tests/bitmap/BitmapTestSupport.h"

namespace {

BITMAP RecordOf(HBITMAP bitmap) {
  BITMAP record{};
  GetObjectA(bitmap, sizeof record, &record);
  return record;
}

struct SizeCase {
  const char* name;
  int width, height, bitsPerPixel;
  float scaleX, scaleY;
  int wantWidth, wantHeight, wantWidthBytes;
};

const SizeCase kSizeCases[] = {
    // round(11.4) = 11; ((24 * 11 + 15) div 16) * 2 = 34.
    {"PointThreeOf38", 38, 38, 24, 0.3f, 0.3f, 11, 11, 34},
    {"TieToEvenDown", 38, 38, 24, 0.75f, 0.75f, 28, 28, 84},     // 28.5
    {"TieToEvenUp", 51, 51, 24, 0.5f, 0.5f, 26, 26, 78},         // 25.5
    {"FactorOneSameSize", 38, 20, 24, 1.0f, 1.0f, 38, 20, 114},  // 912 bits + 15 = 57 words
    {"AxesScaledApart", 38, 20, 24, 0.3f, 0.75f, 11, 15, 34},
    {"ThirtyTwoBits", 51, 7, 32, 0.5f, 1.0f, 26, 7, 104},
    {"MonochromeRowIsOneWord", 38, 5, 1, 0.3f, 1.0f, 11, 5, 2},
    {"Grown", 10, 3, 32, 2.0f, 3.0f, 20, 9, 80},
};

class StretchBitmapSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StretchBitmapSize, GivesRoundedRecordInSourceFormat) {
  const SizeCase& c = GetParam();
  OwnedBitmap source(c.width, c.height, c.bitsPerPixel);
  const BITMAP before = RecordOf(source.handle());
  const int liveBefore = GetLiveObjectCount();

  const HBITMAP scaled = StretchBitmap(0, source.handle(), c.scaleX, c.scaleY);

  EXPECT_EQ(GetLiveObjectCount(), liveBefore + 1) << "only the new bitmap outlives the call";
  const BITMAP record = RecordOf(scaled);
  EXPECT_EQ(record.bmWidth, c.wantWidth);
  EXPECT_EQ(record.bmHeight, c.wantHeight);
  EXPECT_EQ(record.bmWidthBytes, c.wantWidthBytes);
  EXPECT_EQ(record.bmType, before.bmType);
  EXPECT_EQ(record.bmPlanes, before.bmPlanes);
  EXPECT_EQ(record.bmBitsPixel, before.bmBitsPixel);
  // Not selected anywhere: the caller can free it.
  EXPECT_NE(DeleteObject(scaled), 0);
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Factors, StretchBitmapSize, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PixelCase {
  const char* name;
  std::vector<std::string> source;
  float scaleX, scaleY;
  std::vector<std::string> expected;
};

// Each quadrant is one colour, so any resampling that keeps a picture recognisable gives these
// exact pixels; black stays black, which the mask colour of a transparent copy relies on.
const PixelCase kPixelCases[] = {
    {"FactorOneCopiesEveryPixel", {"RGB.", "WnMY", "..mR"}, 1.0f, 1.0f,
     {"RGB.", "WnMY", "..mR"}},
    {"HalvedKeepsQuadrants", {"RR..", "RR..", "GGWW", "GGWW"}, 0.5f, 0.5f, {"R.", "GW"}},
    {"DoubledKeepsQuadrants", {"R.", "GW"}, 2.0f, 2.0f, {"RR..", "RR..", "GGWW", "GGWW"}},
    {"BlackShrinksToBlack", {"......", "......", "......"}, 0.3f, 0.7f, {"..", ".."}},
};

class StretchBitmapPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(StretchBitmapPixels, CarriesPictureOver) {
  const PixelCase& c = GetParam();
  OwnedBitmap source(Picture(c.source));
  const int liveBefore = GetLiveObjectCount();

  const HBITMAP scaled = StretchBitmap(0, source.handle(), c.scaleX, c.scaleY);
  const BITMAP record = RecordOf(scaled);
  Image pixels;
  pixels.width = record.bmWidth;
  pixels.height = record.bmHeight;
  pixels.words.assign(static_cast<std::size_t>(pixels.width) * pixels.height, 0u);
  ReadBitmapPixels(scaled, pixels.words.data(), pixels.width);
  DeleteObject(scaled);

  EXPECT_EQ(Describe(pixels), c.expected);
  EXPECT_EQ(Describe(source.Read()), c.source) << "the source bitmap changed";
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StretchBitmapPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A size that rounds to nothing, a bad handle, or a source the work context cannot take gives
// no bitmap and leaves nothing behind: a bitmap the stretch did not fill is no copy.
enum class Fault { None, StaleSource, StaleReference, SourceSelectedElsewhere };

struct NoBitmapCase {
  const char* name;
  Fault fault;
  float scaleX, scaleY;
};

const NoBitmapCase kNoBitmapCases[] = {
    {"RoundsToZeroWidth", Fault::None, 0.01f, 1.0f},
    {"ZeroFactor", Fault::None, 1.0f, 0.0f},
    {"NegativeFactor", Fault::None, -1.0f, 1.0f},
    {"StaleSource", Fault::StaleSource, 1.0f, 1.0f},
    {"StaleReferenceContext", Fault::StaleReference, 1.0f, 1.0f},
    {"SourceSelectedElsewhere", Fault::SourceSelectedElsewhere, 1.0f, 1.0f},
};

class StretchBitmapNoBitmap : public ::testing::TestWithParam<NoBitmapCase> {};

TEST_P(StretchBitmapNoBitmap, GivesZeroAndLeavesNothing) {
  const NoBitmapCase& c = GetParam();
  OwnedBitmap live(38, 38, 24);
  const HBITMAP staleBitmap = CreateBitmap(4, 4, 1, 24, nullptr);
  DeleteObject(staleBitmap);
  const HDC staleDC = CreateCompatibleDC(0);
  DeleteDC(staleDC);
  const HDC holder = CreateCompatibleDC(0);
  const HGDIOBJ holderOld =
      c.fault == Fault::SourceSelectedElsewhere ? SelectObject(holder, live.handle()) : 0;
  const int liveBefore = GetLiveObjectCount();

  const HBITMAP source = c.fault == Fault::StaleSource ? staleBitmap : live.handle();
  const HDC reference = c.fault == Fault::StaleReference ? staleDC : 0;
  EXPECT_EQ(StretchBitmap(reference, source, c.scaleX, c.scaleY), 0u);
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);

  if (holderOld != 0) SelectObject(holder, holderOld);
  DeleteDC(holder);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StretchBitmapNoBitmap, ::testing::ValuesIn(kNoBitmapCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverflowCase {
  const char* name;
  int width, bitsPerPixel;
  float scaleX, scaleY;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

const OverflowCase kOverflowCases[] = {
    {"NaNWidth", 38, 24, kNaN, 1.0f},
    {"NaNHeight", 38, 24, 1.0f, kNaN},
    {"InfiniteWidth", 38, 24, kInfinity, 1.0f},
    {"MinusInfiniteHeight", 38, 24, 1.0f, -kInfinity},
    {"WidthPast32Bits", 38, 24, 1e9f, 1.0f},
    {"HeightPast32Bits", 38, 24, 1.0f, -3e9f},
    // 91,200,000 pixels fit, 24 bits each do not.
    {"ScanLineBitsPast32Bits", 38, 24, 2.4e6f, 1.0f},
    // -401,700,000 pixels fit; 32 bits each overflow downwards.
    {"ScanLineBitsBelow32Bits", 13, 32, -3.09e7f, 1.0f},
    // 2,147,483,640 one-bit pixels fit; adding 15 to round up to a word does not.
    {"RoundingUpPast32Bits", 29, 1, 74051160.0f, 1.0f},
};

class StretchBitmapOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(StretchBitmapOverflow, RaisesOverflow) {
  const OverflowCase& c = GetParam();
  ThrowingRuntimeErrors throwing;
  OwnedBitmap source(c.width, 1, c.bitsPerPixel);

  // The error ends the program, which frees everything at exit; the count is not checked here.
  try {
    const HBITMAP scaled = StretchBitmap(0, source.handle(), c.scaleX, c.scaleY);
    DeleteObject(scaled);
    ADD_FAILURE() << "no run-time error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), RuntimeErrorCode::Overflow);
  }
}

INSTANTIATE_TEST_SUITE_P(Factors, StretchBitmapOverflow, ::testing::ValuesIn(kOverflowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
