#pragma once
// 32-bit integer arithmetic that raises the Overflow run-time error instead of wrapping, and
// the two conversions the program's arithmetic uses: rounding to nearest with ties to even,
// and floor. A value that is not finite or does not fit in 32 bits raises Overflow too.

#include <cstdint>

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);
std::int32_t RoundToInt32(double value);
std::int32_t FloorToInt32(double value);
