#pragma once
// The two screen sizes every frame benchmark runs at; the arguments are width, then height.

#include <benchmark/benchmark.h>

#include <cstdint>

inline void FrameSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

// Bytes a frame moves at the least: the background into the frame, the frame to the window.
inline std::int64_t FrameBytes(const benchmark::State& state) {
  return 2 * state.range(0) * state.range(1) * static_cast<std::int64_t>(sizeof(std::uint32_t));
}
