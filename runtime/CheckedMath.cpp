#include "runtime/CheckedMath.h"

#include <cmath>
#include <limits>

#include "runtime/RuntimeError.h"

namespace {

constexpr double kMin = std::numeric_limits<std::int32_t>::min();
constexpr double kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t ToInt32(double whole) {
  // whole is integral here; NaN fails both comparisons and so is refused too.
  if (!(whole >= kMin && whole <= kMax)) RaiseRuntimeError(RuntimeErrorCode::Overflow);
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) RaiseRuntimeError(RuntimeErrorCode::Overflow);
  return result;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_sub_overflow(a, b, &result)) RaiseRuntimeError(RuntimeErrorCode::Overflow);
  return result;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) RaiseRuntimeError(RuntimeErrorCode::Overflow);
  return result;
}

std::int32_t RoundToInt32(double value) {
  // std::nearbyint honours the current rounding mode, which is round-to-nearest-even unless
  // someone changed it; the program never does.
  return ToInt32(std::nearbyint(value));
}

std::int32_t FloorToInt32(double value) { return ToInt32(std::floor(value)); }
