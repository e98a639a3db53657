#pragma once
// The pseudo-random generator: single-precision values in [0, 1), reseeded from the system
// clock. The clock is mixed into the running state rather than replacing it, so reseeds at
// the same clock reading still give independent draws.

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void ReseedFromClock() = 0;
  virtual float Next() = 0;  // in [0, 1)
};

// The process's clock-seeded generator.
RandomSource& DefaultRandomSource();
