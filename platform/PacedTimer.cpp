#include "platform/PacedTimer.h"

#include <QPointer>
#include <algorithm>

PacedTimer::PacedTimer(QObject* parent) : QObject(parent) {
  mTimer.setSingleShot(true);
  // A coarse timer may come up to 5 % late and a precise one fires on the millisecond; the
  // schedule, not the timer, keeps the rate, so only the wake-up needs to be exact.
  mTimer.setTimerType(Qt::PreciseTimer);
  connect(&mTimer, &QTimer::timeout, this, &PacedTimer::OnTimeout);
}

void PacedTimer::Enabled(bool enabled) {
  if (enabled == mEnabled) return;
  mEnabled = enabled;
  if (mEnabled) {
    Restart();
  } else {
    mTimer.stop();
  }
}

void PacedTimer::Interval(int requestedMs) {
  mIntervalMs = requestedMs;
  if (mEnabled) Restart();
}

std::chrono::nanoseconds PacedTimer::Period() const {
  if (mIntervalMs <= 0) return std::chrono::nanoseconds{0};
  const std::chrono::nanoseconds requested = std::chrono::milliseconds{mIntervalMs};
  const std::int64_t steps = (requested + kResolution - std::chrono::nanoseconds{1}) / kResolution;
  return steps * kResolution;
}

void PacedTimer::Restart() {
  mTimer.stop();
  mStart = Clock::now();
  mNextTick = 1;
  ArmForNextDue();
}

void PacedTimer::ArmForNextDue() {
  const std::chrono::nanoseconds period = Period();
  if (period.count() == 0) return;
  const Clock::time_point due = mStart + mNextTick * period;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
  mTimer.start(std::max(wait, std::chrono::milliseconds{0}));
}

void PacedTimer::OnTimeout() {
  const std::chrono::nanoseconds period = Period();
  if (!mEnabled || period.count() == 0) return;
  if (Clock::now() < mStart + mNextTick * period) {
    ArmForNextDue();  // woke before the due time
    return;
  }

  // The handler may disable or even delete this timer.
  const QPointer<PacedTimer> alive(this);
  emit Tick();
  if (alive.isNull() || !mEnabled) return;

  mNextTick = (Clock::now() - mStart) / period + 1;
  ArmForNextDue();
}
