#pragma once
// Pixels as tests, benchmarks and the fuzzer write them down: Format_RGB32 words (0xffRRGGBB)
// row after row, with names for the colours they use most.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/DrawingLayer.h"

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite32 = 0xffffffffu;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kMagenta = 0xffff00ffu;

// The word a colour (0x00BBGGRR) is stored as.
constexpr std::uint32_t Word(COLORREF color) {
  return 0xff000000u | ((color & 0xffu) << 16) | (color & 0xff00u) | ((color >> 16) & 0xffu);
}

// Row after row; pixel (x, y) is words[y * width + x].
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;

  static Image Filled(int width, int height, std::uint32_t word) {
    return Image{width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, word)};
  }
  std::uint32_t& At(int x, int y) { return words[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const {
    return words[static_cast<std::size_t>(y) * width + x];
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool operator==(const Image&) const = default;
};

// A picture drawn in text, one string a row, one letter a pixel: '.' black, 'W' white (all
// bits set), 'R', 'G', 'B' pure red, green and blue, 'M' magenta, 'Y' yellow, 'n' near black
// (0x000001, one bit off black), 'm' near magenta (one bit off 'M').
Image Picture(const std::vector<std::string>& rows);
// The same pixels back as text; a word no letter stands for becomes '?'.
std::vector<std::string> Describe(const Image& pixels);
