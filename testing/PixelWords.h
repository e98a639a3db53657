#pragma once
// A fixed number of 32-bit pixel words on 64-byte aligned storage, with the face of a
// std::vector<std::uint32_t> that tests and tools read and fill: indexing, iteration, equality
// with a vector, conversion to one, and assignment from a list. Its size never changes, so a
// view over data() stays valid for its lifetime.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "drawing/AlignedPixels.h"

class PixelWords {
 public:
  using value_type = std::uint32_t;
  using iterator = std::uint32_t*;
  using const_iterator = const std::uint32_t*;

  // count words, each holding fill. Empty when the memory is not there.
  PixelWords(std::size_t count, std::uint32_t fill);

  std::size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  std::uint32_t* data() { return mWords.get(); }
  const std::uint32_t* data() const { return mWords.get(); }
  std::uint32_t& operator[](std::size_t i) { return mWords[i]; }
  const std::uint32_t& operator[](std::size_t i) const { return mWords[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + mCount; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + mCount; }

  operator std::vector<std::uint32_t>() const { return {begin(), end()}; }
  // Overwrites the first words with the list; the size stays, so a longer list is cut short
  // and a shorter one leaves the remaining words as they were.
  PixelWords& operator=(std::initializer_list<std::uint32_t> words);

  friend bool operator==(const PixelWords& a, const std::vector<std::uint32_t>& b);

 private:
  drawing::AlignedPixelPtr mWords;
  std::size_t mCount = 0;
};
