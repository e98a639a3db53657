#pragma once
// The size step of a star from the distance it has travelled since its start.

#include <cstdint>

// 6 below 20, one more for every further 20 (a distance of exactly 20·k already counts in the
// next step), and 20 from 280 on: 6 + floor(d / 20), at most 20. Compared in single precision.
std::int32_t SizeStepForDistance(float d);
