#pragma once
// The three screen sizes every frame benchmark runs at; the arguments are width, then height.

#include <benchmark/benchmark.h>

#include <cstdint>

inline void FrameSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

// The bytes of one whole frame, so every benchmark's bytes per second reads as frames per
// second times the frame's size, and one full-frame copy is the yardstick.
inline std::int64_t FrameBytes(const benchmark::State& state) {
  return state.range(0) * state.range(1) * static_cast<std::int64_t>(sizeof(std::uint32_t));
}
