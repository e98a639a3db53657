// BitBlt and StretchBlt against the per-pixel model over random formats, colours, raster
// operations and placements, many of them partly or wholly outside the surfaces. Set
// STARWARP_TRANSFER_SEED to rerun one iteration alone; a failure names its seed.

#include <cstdlib>
#include <vector>

#include "DrawingTestSupport.h"
#include "testing/CallChoices.h"
#include "testing/TransferReference.h"

namespace {

constexpr DWORD kRops[] = {SRCCOPY, SRCAND, SRCPAINT, NOTSRCCOPY};
constexpr int kFormats[] = {1, 24, 32};

// Choice bytes enough for any iteration: two 9x9 surfaces take a few hundred.
constexpr std::size_t kChoiceBytes = 2048;

// Biased towards the values the conversions turn on: black, white and the key colour.
std::uint32_t RandomWord(CallChoices& draw, COLORREF key) {
  switch (draw.Between(0, 4)) {
    case 0:
      return kBlack;
    case 1:
      return kWhite32;
    case 2:
      return Word(key);
    default:
      return 0xff000000u | static_cast<std::uint32_t>(draw.Between(0, 0xffffff));
  }
}

COLORREF RandomColour(CallChoices& draw) {
  const COLORREF picks[] = {0, 0x00FFFFFFu, 0x00FF00FFu,
                            static_cast<COLORREF>(draw.Between(0, 0xffffff))};
  return picks[draw.Between(0, 3)];
}

Side RandomSide(CallChoices& draw) {
  Side side;
  side.bitsPerPixel = kFormats[draw.Between(0, 2)];
  side.colours = ContextColours{RandomColour(draw), RandomColour(draw)};
  side.image = Image::Filled(draw.Between(1, 9), draw.Between(1, 9), kBlack);
  for (std::uint32_t& word : side.image.words) {
    word = side.bitsPerPixel == 1 ? (draw.Between(0, 1) != 0 ? kWhite32 : kBlack)
                                  : RandomWord(draw, side.colours.bk);
  }
  return side;
}

Block RandomBlock(CallChoices& draw) {
  return Block{draw.Between(-6, 10), draw.Between(-6, 10), draw.Between(1, 14),
               draw.Between(1, 14)};
}

void ApplyColours(HDC dc, const ContextColours& colours) {
  SetBkColor(dc, colours.bk);
  SetTextColor(dc, colours.text);
}

enum class Call { Bit, Stretch, SameSurface };

void RunIteration(unsigned seed, Call call) {
  SCOPED_TRACE("STARWARP_TRANSFER_SEED=" + std::to_string(seed));
  LiveCountCheck live;
  const std::vector<std::uint8_t> choices = SeededChoiceBytes(seed, kChoiceBytes);
  CallChoices draw(choices.data(), choices.size());
  const Side src = RandomSide(draw);
  Side dest = RandomSide(draw);
  const DWORD rop = kRops[draw.Between(0, 3)];
  const Block to = RandomBlock(draw);
  Block from = RandomBlock(draw);
  if (call != Call::Stretch) {
    from.width = to.width;
    from.height = to.height;
  }
  ASSERT_FALSE(draw.Empty()) << "the choices ran out; the last draws would all be the same";

  Surfaces surfaces;
  const HDC destDc = surfaces.Make(dest.image, dest.bitsPerPixel);
  ApplyColours(destDc, dest.colours);
  Image expected;
  if (call == Call::SameSurface) {
    ASSERT_TRUE(BitBlt(destDc, to.x, to.y, to.width, to.height, destDc, from.x, from.y, rop));
    expected = ReferenceTransfer(dest, to, dest, from, rop);
  } else {
    const HDC srcDc = surfaces.Make(src.image, src.bitsPerPixel);
    ApplyColours(srcDc, src.colours);
    const BOOL done =
        call == Call::Bit
            ? BitBlt(destDc, to.x, to.y, to.width, to.height, srcDc, from.x, from.y, rop)
            : StretchBlt(destDc, to.x, to.y, to.width, to.height, srcDc, from.x, from.y,
                         from.width, from.height, rop);
    ASSERT_TRUE(done);
    EXPECT_EQ(surfaces.Read(srcDc), src.image) << "the source changed";
    expected = ReferenceTransfer(dest, to, src, from, rop);
  }
  EXPECT_EQ(surfaces.Read(destDc), expected)
      << "rop " << std::hex << rop << std::dec << ", " << src.bitsPerPixel << " -> "
      << dest.bitsPerPixel << " bpp, to (" << to.x << "," << to.y << " " << to.width << "x"
      << to.height << ") from (" << from.x << "," << from.y << " " << from.width << "x"
      << from.height << ")";
}

void RunMany(Call call, unsigned firstSeed) {
  if (const char* only = std::getenv("STARWARP_TRANSFER_SEED")) {
    RunIteration(static_cast<unsigned>(std::strtoul(only, nullptr, 10)), call);
    return;
  }
  for (unsigned seed = firstSeed; seed < firstSeed + 400; ++seed) {
    RunIteration(seed, call);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(TransferProperty, BitBltMatchesPerPixelModel) { RunMany(Call::Bit, 1000); }

TEST(TransferProperty, StretchBltMatchesPerPixelModel) { RunMany(Call::Stretch, 2000); }

// Copies within one surface behave as if the source were read whole before any write.
TEST(TransferProperty, SameSurfaceBehavesAsThroughATemporary) {
  RunMany(Call::SameSurface, 3000);
}

}  // namespace
