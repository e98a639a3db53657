// Call sequences the drawing fuzzer found breaking an invariant, one row each, kept so the
// fault cannot come back. A row replays the sequence with surfaces the test knows and checks
// the invariant that broke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap/modBitmap.h"
#include "tests/bitmap/BitmapTestSupport.h"

namespace {

// A colour source copied onto a monochrome destination: its block was saved in the
// destination's format, so putting it back turned every colour but white black.
void MonochromeDestinationKeepsColourSource() {
  const std::vector<std::string> destRows = {"W..W", ".WW.", ".WW.", "W..W"};
  const std::vector<std::string> sourceRows = {"RGM", "BWn", "YM."};
  Surface dest(Picture(destRows), 1);
  OwnedBitmap source(Picture(sourceRows), 24);
  const int liveBefore = GetLiveObjectCount();

  BltTransparent(dest.dc(), source.handle(), RGB(255, 0, 255), 1, 1, 0, 0, 0, 0, 0);

  EXPECT_EQ(Describe(source.Read()), sourceRows) << "the source bitmap changed";
  EXPECT_EQ(GetLiveObjectCount(), liveBefore);
  // The block covers (1, 1) to the corner; row 0 and column 0 lie outside it.
  const std::vector<std::string> after = Describe(dest.Read());
  EXPECT_EQ(after[0], destRows[0]);
  for (std::size_t y = 1; y < after.size(); ++y) EXPECT_EQ(after[y][0], destRows[y][0]) << y;
}

struct RegressionCase {
  const char* name;
  void (*replay)();
};

const RegressionCase kCases[] = {
    {"MonochromeDestinationKeepsColourSource", &MonochromeDestinationKeepsColourSource},
};

class FuzzRegression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(FuzzRegression, Holds) { GetParam().replay(); }

INSTANTIATE_TEST_SUITE_P(Found, FuzzRegression, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
