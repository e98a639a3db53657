#include "engine/SizeStep.h"

std::int32_t SizeStepForDistance(float d) {
  constexpr std::int32_t kFirstStep = 6;
  constexpr std::int32_t kLastStep = 20;
  constexpr float kBand = 20.0f;
  for (std::int32_t step = kFirstStep; step < kLastStep; ++step) {
    if (d < kBand * static_cast<float>(step - kFirstStep + 1)) return step;
  }
  return kLastStep;
}
