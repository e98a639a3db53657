#pragma once
// A frame timer with the granularity of a classic desktop timer: the requested interval is
// rounded up to whole steps of the platform's timer resolution, 1/64 s, so a request of 1 ms
// ticks 64 times a second.
//
// Ticks are paced from a steady clock: the n-th tick after Enabled(true) falls due at
// start + n * period, so late deliveries never add up to drift. A tick that falls due while the
// previous one is still being handled is dropped; the timer skips to the first due time after
// the handler returns and never delivers a burst to catch up.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>

class PacedTimer : public QObject {
  Q_OBJECT

 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds kResolution{15'625'000};

  explicit PacedTimer(QObject* parent = nullptr);

  // Disabled at first. Enabling starts the schedule afresh, the first tick one period later;
  // enabling a running timer changes nothing.
  void Enabled(bool enabled);
  bool IsEnabled() const { return mEnabled; }

  // The requested interval, 1 ms at first. 0 or less delivers no ticks, as a classic timer
  // does; a change restarts the schedule of a running timer.
  void Interval(int requestedMs);
  // The time between due ticks, or 0 while the interval delivers none.
  std::chrono::nanoseconds Period() const;

 signals:
  void Tick();

 private:
  void Restart();
  void ArmForNextDue();
  void OnTimeout();

  QTimer mTimer;
  bool mEnabled = false;
  int mIntervalMs = 1;
  Clock::time_point mStart{};
  std::int64_t mNextTick = 0;  // index n of the tick due next
};
