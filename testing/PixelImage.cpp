#include "testing/PixelImage.h"

#include <utility>

namespace {

struct Letter {
  char letter;
  std::uint32_t word;
};

constexpr Letter kLetters[] = {
    {'.', 0xff000000u}, {'W', 0xffffffffu}, {'R', 0xffff0000u}, {'G', 0xff00ff00u},
    {'B', 0xff0000ffu}, {'M', 0xffff00ffu}, {'Y', 0xffffff00u}, {'n', 0xff000001u},
    {'m', 0xffff00feu},
};

std::uint32_t WordFor(char letter) {
  for (const Letter& entry : kLetters) {
    if (entry.letter == letter) return entry.word;
  }
  return 0xff808080u;  // a letter the table lacks reads as grey, which no other letter is
}

char LetterFor(std::uint32_t word) {
  for (const Letter& entry : kLetters) {
    if (entry.word == word) return entry.letter;
  }
  return '?';
}

}  // namespace

Image Picture(const std::vector<std::string>& rows) {
  Image pixels;
  pixels.height = static_cast<int>(rows.size());
  pixels.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  for (const std::string& row : rows) {
    for (char letter : row) pixels.words.push_back(WordFor(letter));
  }
  return pixels;
}

std::vector<std::string> Describe(const Image& pixels) {
  std::vector<std::string> rows;
  for (int y = 0; y < pixels.height; ++y) {
    std::string row;
    for (int x = 0; x < pixels.width; ++x) row += LetterFor(pixels.At(x, y));
    rows.push_back(std::move(row));
  }
  return rows;
}
