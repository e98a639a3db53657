#include "platform/PacedTimer.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = PacedTimer::Clock;
constexpr std::chrono::nanoseconds kPeriod = PacedTimer::kResolution;

// Runs a 1 ms timer for `duration`, calling `work` on every tick, and returns when each tick
// arrived, measured from the moment the timer was enabled.
struct TickLog {
  Clock::time_point start;
  std::vector<Clock::time_point> ticks;

  // The due time each tick belongs to: ticks never come early, so it is the last one passed.
  std::vector<std::int64_t> DueSlots() const {
    std::vector<std::int64_t> dueSlots;
    for (const auto& tick : ticks) dueSlots.push_back((tick - start) / kPeriod);
    return dueSlots;
  }
};

// A plain event loop, as the program runs: QTest::qWait sleeps between its event runs, which
// would make the ticks late.
void RunEventLoopFor(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

template <class Work>
TickLog RunTimer(std::chrono::milliseconds duration, Work work) {
  PacedTimer timer;
  timer.Interval(1);
  TickLog log;
  QObject::connect(&timer, &PacedTimer::Tick, [&] {
    log.ticks.push_back(Clock::now());
    work();
  });
  log.start = Clock::now();
  timer.Enabled(true);
  RunEventLoopFor(duration);
  timer.Enabled(false);
  return log;
}

TEST(PacedTimerTest, OneMillisecondTicksSixtyFourTimesASecondOnTheirDueTimes) {
  const TickLog log = RunTimer(std::chrono::milliseconds{3000}, [] {});

  const double perSecond = static_cast<double>(log.ticks.size()) / 3.0;
  EXPECT_GE(perSecond, 55.0);
  EXPECT_LE(perSecond, 70.0);

  // Each tick lands just after its own due time. A timer re-armed for one period after each
  // tick drifts through the whole period, and one that catches up puts two ticks in a slot.
  const std::vector<std::int64_t> dueSlots = log.DueSlots();
  int punctual = 0;
  for (std::size_t i = 0; i < dueSlots.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(dueSlots[i], dueSlots[i - 1]) << "tick " << i << " shares a due time";
    }
    const auto lateness = log.ticks[i] - (log.start + dueSlots[i] * kPeriod);
    if (lateness < std::chrono::milliseconds{5}) ++punctual;
  }
  EXPECT_GE(punctual, static_cast<int>(dueSlots.size() * 3 / 4))
      << punctual << " of " << dueSlots.size() << " ticks within 5 ms of their due time";
}

TEST(PacedTimerTest, TicksThatFallDueDuringALongFrameAreDroppedNotCaughtUp) {
  // Each frame takes longer than a period, so the due time after it has always passed.
  const TickLog log = RunTimer(std::chrono::milliseconds{600},
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds{25}); });

  const std::vector<std::int64_t> dueSlots = log.DueSlots();
  ASSERT_GE(dueSlots.size(), 5u);
  for (std::size_t i = 1; i < dueSlots.size(); ++i) {
    EXPECT_GE(dueSlots[i] - dueSlots[i - 1], 2) << "tick " << i << " was delivered to catch up";
  }
}

TEST(PacedTimerTest, TicksOnlyWhileEnabledWithAnInterval) {
  PacedTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &PacedTimer::Tick, [&] {
    ++ticks;
    timer.Enabled(false);  // from inside its own tick
  });

  RunEventLoopFor(std::chrono::milliseconds{100});
  EXPECT_EQ(ticks, 0) << "disabled at first";

  timer.Enabled(true);
  RunEventLoopFor(std::chrono::milliseconds{150});
  EXPECT_EQ(ticks, 1) << "disabling in the handler stops the ticks";

  timer.Interval(0);
  timer.Enabled(true);
  RunEventLoopFor(std::chrono::milliseconds{100});
  EXPECT_EQ(ticks, 1) << "an interval of 0 delivers none";
}

}  // namespace
