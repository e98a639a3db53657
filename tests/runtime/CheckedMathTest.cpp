// Checked 32-bit arithmetic and the two conversions: results, and the Overflow error.

#include <cmath>
#include <climits>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "runtime/CheckedMath.h"
#include "runtime/RuntimeError.h"

namespace {

[[noreturn]] void ThrowIt(const RuntimeError& error) { throw error; }

// Turns the run-time error into an exception for the length of a test.
class CheckedMath : public ::testing::Test {
 protected:
  void SetUp() override { mPrevious = SetRuntimeErrorHandler(&ThrowIt); }
  void TearDown() override { SetRuntimeErrorHandler(mPrevious); }

  static void ExpectOverflow(const std::function<std::int32_t()>& call) {
    try {
      const std::int32_t value = call();
      ADD_FAILURE() << "no overflow, gave " << value;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), RuntimeErrorCode::Overflow);
    }
  }

 private:
  RuntimeErrorHandler mPrevious = nullptr;
};

TEST_F(CheckedMath, IntegerResultsInRange) {
  EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
  EXPECT_EQ(CheckedSub(INT_MIN + 1, 1), INT_MIN);
  EXPECT_EQ(CheckedMul(-46341, 46340), -2147441940);
  EXPECT_EQ(CheckedMul(INT_MIN, 1), INT_MIN);
}

TEST_F(CheckedMath, IntegerOverflowRaises) {
  ExpectOverflow([] { return CheckedAdd(INT_MAX, 1); });
  ExpectOverflow([] { return CheckedAdd(INT_MIN, -1); });
  ExpectOverflow([] { return CheckedSub(INT_MIN, 1); });
  ExpectOverflow([] { return CheckedSub(0, INT_MIN); });
  ExpectOverflow([] { return CheckedMul(65536, 32768); });
  ExpectOverflow([] { return CheckedMul(INT_MIN, -1); });
}

struct RoundCase {
  const char* name;
  double value;
  std::int32_t rounded;
  std::int32_t floored;
};

class Conversions : public CheckedMath, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(Conversions, RoundTiesToEvenAndFloor) {
  EXPECT_EQ(RoundToInt32(GetParam().value), GetParam().rounded);
  EXPECT_EQ(FloorToInt32(GetParam().value), GetParam().floored);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Conversions,
    ::testing::Values(RoundCase{"HalfToEvenZero", 0.5, 0, 0},
                      RoundCase{"OneAndAHalfUp", 1.5, 2, 1},
                      RoundCase{"TwoAndAHalfDown", 2.5, 2, 2},
                      RoundCase{"NegativeHalf", -0.5, 0, -1},
                      RoundCase{"NegativeOneAndAHalf", -1.5, -2, -2},
                      RoundCase{"ElevenPointFour", 11.4, 11, 11},
                      RoundCase{"TwentyEightAndAHalf", 28.5, 28, 28},
                      RoundCase{"TwentyFiveAndAHalf", 25.5, 26, 25},
                      RoundCase{"JustBelowTheTop", 2147483647.4, INT_MAX, INT_MAX},
                      RoundCase{"TheBottom", -2147483648.0, INT_MIN, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckedMath, ValuesOutsideTheRangeOrNotFiniteRaise) {
  const double outside[] = {2147483647.5,  // rounds to 2^31
                            2147483648.0,
                            -2147483649.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double value : outside) {
    SCOPED_TRACE(value);
    ExpectOverflow([value] { return RoundToInt32(value); });
    if (!(value == 2147483647.5)) ExpectOverflow([value] { return FloorToInt32(value); });
  }
  ExpectOverflow([] { return FloorToInt32(-2147483648.5); });
}

}  // namespace
