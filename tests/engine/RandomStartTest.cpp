// The process's random source, and the starts it gives the engine over a few hundred resets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "testing/StarTable.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

double Correlation(const std::vector<std::pair<int, int>>& points) {
  double meanX = 0;
  double meanY = 0;
  for (const auto& [x, y] : points) {
    meanX += x;
    meanY += y;
  }
  meanX /= points.size();
  meanY /= points.size();
  double sxy = 0;
  double sxx = 0;
  double syy = 0;
  for (const auto& [x, y] : points) {
    sxy += (x - meanX) * (y - meanY);
    sxx += (x - meanX) * (x - meanX);
    syy += (y - meanY) * (y - meanY);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST(DefaultRandomSource, DrawsStayInTheUnitIntervalAndDifferAfterEachReseed) {
  RandomSource& random = DefaultRandomSource();
  std::set<float> distinct;
  double sum = 0;
  constexpr int kDraws = 4000;
  for (int draw = 0; draw < kDraws; ++draw) {
    random.ReseedFromClock();
    const float value = random.Next();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    distinct.insert(value);
    sum += value;
  }
  // 24-bit draws: repeats among 4000 are rare, whatever the clock's resolution.
  EXPECT_GE(distinct.size(), kDraws - 10u);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.03);
}

TEST(DefaultRandomSource, StartsSpreadOverTheAllowedRectangleUncorrelated) {
  constexpr int kWidth = 800;
  constexpr int kHeight = 600;
  std::vector<std::pair<int, int>> starts;
  auto window = std::make_shared<MemoryWindow>(kWidth, kHeight);
  for (int attach = 0; attach < 20; ++attach) {
    cStar engine;  // on the process's clock-seeded source
    engine.StarsNumber(20);
    engine.VrScreen(window);
    for (const tStar& star : StarTable(engine)) starts.emplace_back(star.X0, star.Y0);
  }

  // A 4 x 4 grid over the rectangle, 25 starts expected in each cell.
  int cells[4][4] = {};
  for (const auto& [x, y] : starts) {
    ASSERT_GE(x, 100);
    ASSERT_LE(x, kWidth - 100);
    ASSERT_GE(y, 100);
    ASSERT_LE(y, kHeight - 100);
    ++cells[std::min(3, (x - 100) * 4 / (kWidth - 199))]
           [std::min(3, (y - 100) * 4 / (kHeight - 199))];
  }
  for (const auto& column : cells) {
    for (int count : column) EXPECT_GT(count, 0);
  }
  EXPECT_LT(std::abs(Correlation(starts)), 0.25);
  // About 241,000 possible starts: among 400, repeats are rare.
  const std::set<std::pair<int, int>> distinct(starts.begin(), starts.end());
  EXPECT_GE(distinct.size(), starts.size() - 10);
}

}  // namespace
