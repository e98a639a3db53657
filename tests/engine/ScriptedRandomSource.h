#pragma once
// A random source whose draws the test chooses. The draws repeat in a cycle, so with two draws
// every reset gets the same start. Each reseed and draw is logged, 'R' and 'N', in call order.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/RandomSource.h"

class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<float> draws) : mDraws(std::move(draws)) {}

  void ReseedFromClock() override { mLog += 'R'; }

  float Next() override {
    mLog += 'N';
    if (mDraws.empty()) return 0.0f;
    return mDraws[mNextDraw++ % mDraws.size()];
  }

  const std::string& Log() const { return mLog; }

 private:
  std::vector<float> mDraws;
  std::size_t mNextDraw = 0;
  std::string mLog;
};
