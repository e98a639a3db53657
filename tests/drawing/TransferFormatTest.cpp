// The four raster operations and the format conversions on 1x4 surfaces whose every pixel the
// test knows.

#include <vector>

#include "DrawingTestSupport.h"

namespace {

struct FormatCase {
  const char* name;
  int srcBits;
  int destBits;
  std::vector<std::uint32_t> src;
  std::vector<std::uint32_t> dest;
  DWORD rop;
  COLORREF srcBk;
  COLORREF destBk;
  COLORREF destText;
  std::vector<std::uint32_t> expected;
};

class TransferFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TransferFormat, GivesTheKnownPixels) {
  const FormatCase& c = GetParam();
  LiveCountCheck live;
  Surfaces surfaces;
  const HDC src = surfaces.Make(Image{4, 1, c.src}, c.srcBits);
  const HDC dest = surfaces.Make(Image{4, 1, c.dest}, c.destBits);
  SetBkColor(src, c.srcBk);
  SetBkColor(dest, c.destBk);
  SetTextColor(dest, c.destText);
  ASSERT_TRUE(BitBlt(dest, 0, 0, 4, 1, src, 0, 0, c.rop));
  EXPECT_EQ(surfaces.Read(dest), (Image{4, 1, c.expected}));
}

constexpr COLORREF kBkWhite = 0x00FFFFFFu;
constexpr std::uint32_t kDark = 0xff0f0f0fu;    // 0x0f in every channel
constexpr std::uint32_t kStripes = 0xff3c5a96u;  // arbitrary bits

const std::vector<std::uint32_t> kColours = {kRed, kGreen, kWhite32, kBlack};
const std::vector<std::uint32_t> kMono = {kWhite32, kBlack, kWhite32, kBlack};
const std::vector<std::uint32_t> kMixed = {kStripes, kDark, kWhite32, kBlack};

INSTANTIATE_TEST_SUITE_P(
    Rows, TransferFormat,
    ::testing::Values(
        FormatCase{"ColourCopy", 32, 32, kColours, kMixed, SRCCOPY, kBkWhite, kBkWhite, 0,
                   kColours},
        FormatCase{"ColourAnd", 32, 32, kColours, kMixed, SRCAND, kBkWhite, kBkWhite, 0,
                   {kStripes & kRed, kDark & kGreen, kWhite32, kBlack}},
        FormatCase{"ColourPaint", 32, 32, kColours, kMixed, SRCPAINT, kBkWhite, kBkWhite, 0,
                   {kStripes | kRed, kDark | kGreen, kWhite32, kBlack}},
        // NOT inverts the colour bits only: the top byte stays 0xff.
        FormatCase{"ColourNot", 32, 32, kColours, kMixed, NOTSRCCOPY, kBkWhite, kBkWhite, 0,
                   {0xff00ffffu, 0xffff00ffu, kBlack, kWhite32}},
        FormatCase{"TwentyFourIntoThirtyTwo", 24, 32, kColours, kMixed, SRCCOPY, kBkWhite,
                   kBkWhite, 0, kColours},
        FormatCase{"MonoCopy", 1, 1, kMono, {kBlack, kBlack, kWhite32, kWhite32}, SRCCOPY,
                   kBkWhite, kBkWhite, 0, kMono},
        FormatCase{"MonoAnd", 1, 1, kMono, {kBlack, kBlack, kWhite32, kWhite32}, SRCAND,
                   kBkWhite, kBkWhite, 0, {kBlack, kBlack, kWhite32, kBlack}},
        FormatCase{"MonoPaint", 1, 1, kMono, {kBlack, kBlack, kWhite32, kWhite32}, SRCPAINT,
                   kBkWhite, kBkWhite, 0, {kWhite32, kBlack, kWhite32, kWhite32}},
        FormatCase{"MonoNot", 1, 1, kMono, {kBlack, kBlack, kWhite32, kWhite32}, NOTSRCCOPY,
                   kBkWhite, kBkWhite, 0, {kBlack, kWhite32, kBlack, kWhite32}},
        // The source context's background colour is the one that becomes 1 (white).
        FormatCase{"ColourToMonoKeysOnSourceBackground", 32, 1, kColours, kMono, SRCCOPY,
                   RGB(0, 255, 0), kBkWhite, 0, {kBlack, kWhite32, kBlack, kBlack}},
        FormatCase{"ColourToMonoIgnoresTopByteOfKey", 32, 1, kColours, kMono, SRCCOPY,
                   0xff000000u, kBkWhite, 0, {kBlack, kBlack, kBlack, kWhite32}},
        FormatCase{"ColourToMonoNot", 32, 1, kColours, kMono, NOTSRCCOPY, RGB(255, 0, 0),
                   kBkWhite, 0, {kBlack, kWhite32, kWhite32, kWhite32}},
        // 1 becomes the destination's background colour, 0 its text colour.
        FormatCase{"MonoToColourUsesDestinationColours", 1, 32, kMono, kMixed, SRCCOPY,
                   RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0), {kBlue, kRed, kBlue, kRed}},
        FormatCase{"MonoToColourAndKeepsWhereOne", 1, 32, kMono, kMixed, SRCAND, kBkWhite,
                   kBkWhite, 0, {kStripes, kBlack, kWhite32, kBlack}},
        FormatCase{"MonoToColourPaint", 1, 24, kMono, kMixed, SRCPAINT, kBkWhite, kBkWhite, 0,
                   {kWhite32, kDark, kWhite32, kBlack}},
        FormatCase{"MonoToColourNot", 1, 32, kMono, kMixed, NOTSRCCOPY, kBkWhite,
                   RGB(0, 0, 255), RGB(255, 0, 0), {0xffffff00u, 0xff00ffffu, 0xffffff00u,
                                                     0xff00ffffu}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
