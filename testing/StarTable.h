#pragma once
// The engine's star table, for tests and benchmarks to read and set; the program never looks.

#include <vector>

#include "engine/cStar.h"

struct StarTableAccess {
  static std::vector<tStar>& Of(cStar& engine) { return engine.mStars; }
  static const std::vector<tStar>& Of(const cStar& engine) { return engine.mStars; }
};

inline const std::vector<tStar>& StarTable(const cStar& engine) {
  return StarTableAccess::Of(engine);
}
inline std::vector<tStar>& MutableStarTable(cStar& engine) { return StarTableAccess::Of(engine); }
