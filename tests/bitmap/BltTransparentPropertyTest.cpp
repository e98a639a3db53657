// BltTransparent over random surfaces, held against the per-pixel reference. Every iteration
// has its own fixed seed; STARWARP_BLT_ITERATION=<n> reruns iteration n alone and prints all of
// it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "bitmap/modBitmap.h"
#include "testing/BltTransparentReference.h"
#include "tests/bitmap/BitmapTestSupport.h"

namespace {

constexpr int kIterations = 2000;
constexpr std::uint32_t kBaseSeed = 0x5eed0000u;

struct Iteration {
  Image source;
  Image dest;
  std::optional<Image> back;
  int sourceBits = 32;
  int destBits = 32;
  TransparentCopy copy;
};

class Draw {
 public:
  explicit Draw(std::uint32_t seed) : mEngine(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mEngine); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  std::uint32_t Colour() { return std::uniform_int_distribution<std::uint32_t>(0, 0xffffffu)(mEngine); }

 private:
  std::mt19937 mEngine;
};

// Image lean towards the values the masks turn on: the mask colour itself, one bit off it,
// pure black and all bits set.
std::uint32_t DrawPixel(Draw& draw, COLORREF transColor) {
  const int pick = draw.Between(1, 100);
  if (pick <= 35) return Word(transColor);
  if (pick <= 45) return Word(transColor ^ (1u << draw.Between(0, 23)));
  if (pick <= 60) return 0xff000000u;
  if (pick <= 75) return 0xffffffffu;
  return Word(draw.Colour());
}

Image DrawPixels(Draw& draw, COLORREF transColor, int maxSide) {
  Image pixels;
  pixels.width = draw.Between(1, maxSide);
  pixels.height = draw.Between(1, maxSide);
  for (int i = 0; i < pixels.width * pixels.height; ++i) {
    pixels.words.push_back(DrawPixel(draw, transColor));
  }
  return pixels;
}

COLORREF DrawTransColor(Draw& draw) {
  const int pick = draw.Between(1, 100);
  if (pick <= 30) return RGB(0, 0, 0);
  if (pick <= 45) return RGB(255, 255, 255);
  return draw.Colour();
}

// 0 (the source's own), a size around the source's, or a negative one.
int DrawBlockSide(Draw& draw, int sourceSide) {
  const int pick = draw.Between(1, 100);
  if (pick <= 35) return 0;
  if (pick <= 92) return draw.Between(1, sourceSide + 2);
  return draw.Between(-3, -1);
}

// Mostly around the destination, so blocks hang over every edge; now and then near the ends of
// the 32-bit range.
int DrawDestPosition(Draw& draw, int blockSide, int destSide) {
  if (draw.Chance(4)) return draw.Chance(50) ? 2147483647 - draw.Between(0, 4) : -2147483647 - 1;
  return draw.Between(-blockSide - 1, destSide + 1);
}

Iteration MakeIteration(std::uint32_t seed) {
  Draw draw(seed);
  Iteration it;
  it.copy.transColor = DrawTransColor(draw);
  it.source = DrawPixels(draw, it.copy.transColor, 10);
  it.dest = DrawPixels(draw, it.copy.transColor, 14);
  if (draw.Chance(45)) it.back = DrawPixels(draw, it.copy.transColor, 14);
  it.sourceBits = draw.Chance(50) ? 32 : 24;
  it.destBits = draw.Chance(50) ? 32 : 24;
  it.copy.width = DrawBlockSide(draw, it.source.width);
  it.copy.height = DrawBlockSide(draw, it.source.height);
  const int blockWidth = it.copy.width > 0 ? it.copy.width : it.source.width;
  const int blockHeight = it.copy.height > 0 ? it.copy.height : it.source.height;
  it.copy.destX = DrawDestPosition(draw, blockWidth, it.dest.width);
  it.copy.destY = DrawDestPosition(draw, blockHeight, it.dest.height);
  it.copy.srcX = draw.Chance(60) ? 0 : draw.Between(-3, it.source.width + 1);
  it.copy.srcY = draw.Chance(60) ? 0 : draw.Between(-3, it.source.height + 1);
  return it;
}

std::string Grid(const char* title, const Image& pixels) {
  std::ostringstream out;
  out << title << " " << pixels.width << "x" << pixels.height << ":\n";
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      char word[12];
      std::snprintf(word, sizeof word, " %06x", pixels.At(x, y) & 0xffffffu);
      out << word;
    }
    out << "\n";
  }
  return out.str();
}

std::string Describe(const Iteration& it, const Image& actual) {
  std::ostringstream out;
  const TransparentCopy& c = it.copy;
  out << "transColor " << std::hex << c.transColor << std::dec << ", dest (" << c.destX << ", "
      << c.destY << "), size " << c.width << "x" << c.height << ", src (" << c.srcX << ", "
      << c.srcY << "), source " << it.sourceBits << " bits, dest " << it.destBits << " bits, "
      << (it.back ? "hdcBack given" : "hdcBack 0") << "\n";
  out << Grid("source", it.source) << Grid("dest before", it.dest);
  if (it.back) out << Grid("back", *it.back);
  out << Grid("dest after", actual);
  return out.str();
}

// The first pixel that differs from the reference, as text; empty when all agree.
std::string FirstDifference(const std::vector<std::optional<std::uint32_t>>& expected,
                            const Image& actual) {
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const auto& want = expected[static_cast<std::size_t>(y) * actual.width + x];
      if (want && *want != actual.At(x, y)) {
        std::ostringstream out;
        out << "pixel (" << x << ", " << y << ") is " << std::hex << actual.At(x, y)
            << ", expected " << *want;
        return out.str();
      }
    }
  }
  return {};
}

// Runs one iteration; true when it passed.
bool RunIteration(int iteration, bool verbose) {
  const Iteration it = MakeIteration(kBaseSeed + static_cast<std::uint32_t>(iteration));
  Surface dest(it.dest, it.destBits);
  OwnedBitmap source(it.source, it.sourceBits);
  const std::optional<Image> backPixels = it.back;
  Surface back(backPixels.value_or(Picture({"W"})), it.destBits);
  const int liveBefore = GetLiveObjectCount();

  const TransparentCopy& c = it.copy;
  BltTransparent(dest.dc(), source.handle(), c.transColor, c.destX, c.destY, c.width, c.height,
                 c.srcX, c.srcY, it.back ? back.dc() : 0);

  const Image after = dest.Read();
  const std::string difference = FirstDifference(
      ExpectedAfterTransparentCopy(it.dest, it.source, it.back ? &*it.back : nullptr, c), after);
  const std::string context = "iteration " + std::to_string(iteration) +
                              " (rerun alone with STARWARP_BLT_ITERATION=" +
                              std::to_string(iteration) + ")\n" + Describe(it, after);
  if (verbose) std::printf("%s", context.c_str());

  bool passed = true;
  auto fail = [&](const std::string& what) {
    ADD_FAILURE() << what << "\n" << context;
    passed = false;
  };
  if (GetLiveObjectCount() != liveBefore) fail("the live-object count moved");
  if (!difference.empty()) fail(difference);
  if (source.Read().words != it.source.words) fail("the source bitmap changed");
  if (it.back && back.Read().words != it.back->words) fail("hdcBack's surface changed");
  return passed;
}

TEST(BltTransparentProperty, MatchesPerPixelReference) {
  if (const char* one = std::getenv("STARWARP_BLT_ITERATION")) {
    RunIteration(std::atoi(one), true);
    return;
  }
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    // One failing iteration says everything its rerun will; the rest would only repeat it.
    if (!RunIteration(iteration, false)) return;
  }
}

}  // namespace
