#include "testing/PixelWords.h"

#include <algorithm>

PixelWords::PixelWords(std::size_t count, std::uint32_t fill)
    : mWords(drawing::AllocateAlignedPixels(count)), mCount(mWords ? count : 0) {
  std::fill_n(data(), mCount, fill);
}

PixelWords& PixelWords::operator=(std::initializer_list<std::uint32_t> words) {
  std::copy_n(words.begin(), std::min(words.size(), mCount), data());
  return *this;
}

bool operator==(const PixelWords& a, const std::vector<std::uint32_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
